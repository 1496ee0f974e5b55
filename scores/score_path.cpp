// The path of records.dat, from the executable's own.
#include "scores/score_path.h"

#include <cstring>

namespace {
const char kScoreFileName[] = "records.dat";
}

bool BuildScorePath(const char* modulePath, unsigned returnedLength,
                    char (&out)[kScorePathSize]) {
  out[0] = '\0';
  if (returnedLength >= kScorePathSize) return false;  // the buffer cut the path

  // The text is the returned count of characters, and never more than up to a NUL.
  size_t length = 0;
  while (length < returnedLength && modulePath[length] != '\0') ++length;

  size_t directory = 0;  // the length kept: up to and including the last backslash
  for (size_t i = 0; i < length; ++i)
    if (modulePath[i] == '\\') directory = i + 1;

  if (directory + sizeof kScoreFileName > kScorePathSize) return false;
  std::memcpy(out, modulePath, directory);
  std::memcpy(out + directory, kScoreFileName, sizeof kScoreFileName);
  return true;
}
