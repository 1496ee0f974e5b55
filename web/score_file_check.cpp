// The check of a records.dat the player opens.
#include "web/score_file_check.h"

#include <cstring>

#include "scores/score_file.h"

bool IsWholeScoreFile(const unsigned char* data, size_t size) {
  if (size > kScoreFileMaxSize) return false;
  ScoreImage image;
  if (DecodeLineEnds(data, size, image.data(), image.size()) != image.size()) return false;
  // The same bytes again from the image: nothing left over, and no 0x0A on its own.
  unsigned char again[kScoreFileMaxSize];
  if (EncodeLineEnds(image.data(), image.size(), again) != size) return false;
  if (std::memcmp(again, data, size) != 0) return false;

  ScoreRecord records[kScoreCount];
  RecordsFromImage(image, records);
  for (int k = 0; k < kScoreCount; ++k) {
    if (!std::memchr(records[k].name, '\0', kScoreNameSize)) return false;
    if (records[k].seconds < 0) return false;
    if (k > 0 && records[k].seconds < records[k - 1].seconds) return false;
  }
  return true;
}
