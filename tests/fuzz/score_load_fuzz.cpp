// Any bytes at all as records.dat, through the decoding that Load does: the table that
// results must be safe to show in the Results dialog and to save again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scores/score_file.h"
#include "scores/score_table.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "score file fuzzing: %s\n", what);
    std::abort();
  }
}

// Appends `n` bytes to the text, which must keep them and a final NUL within its size.
void Append(char* text, size_t size, size_t& used, const char* from, size_t n) {
  Check(used + n < size, "the Results texts outgrow their buffer");
  std::memcpy(text + used, from, n);
  used += n;
  text[used] = '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScoreTable table;
  LoadScoreFileBytes(table, data, size);

  // Shown: the ten names and the ten times, each on its line, in one 500-byte buffer.
  char text[500];
  size_t used = 0;
  for (const ScoreRecord& r : table.records) {
    const size_t length = ScoreNameLength(r);
    Check(length <= kScoreNameMaxLength, "a name is longer than 31 characters");
    Append(text, sizeof text, used, r.name, length);
    Append(text, sizeof text, used, "\n", 1);
  }
  for (const ScoreRecord& r : table.records) {
    char number[16];
    const int n = std::snprintf(number, sizeof number, "%ld\n", static_cast<long>(r.seconds));
    Check(n > 0 && static_cast<size_t>(n) < sizeof number, "a time does not print");
    Append(text, sizeof text, used, number, static_cast<size_t>(n));
  }

  // Saved: the file bytes decode to exactly the image they were made from.
  const ScoreImage image = ImageOfRecords(table.records);
  unsigned char file[kScoreFileMaxSize];
  const size_t fileSize = ScoreFileBytes(table, file);
  ScoreImage back;
  back.fill(0);
  Check(DecodeLineEnds(file, fileSize, back.data(), back.size()) == back.size(),
        "a saved file decodes to fewer than 360 bytes");
  Check(back == image, "a saved file does not decode to the image it was made from");

  ScoreTable reloaded;
  LoadScoreFileBytes(reloaded, file, fileSize);
  Check(ImageOfRecords(reloaded.records) == image, "a saved file loads as another table");
  return 0;
}
