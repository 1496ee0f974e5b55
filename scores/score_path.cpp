// The path of records.dat, from the executable's own.
#include "scores/score_path.h"

#include <cstring>

#include "scores/file_system.h"

namespace {
const char kScoreFileName[] = "records.dat";
}

size_t PathUnits(const char* text) {
  size_t units = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if ((*p & 0xC0) == 0x80) continue;  // a continuation byte
    units += *p >= 0xF0 ? 2 : 1;        // a four-byte character is a surrogate pair
  }
  return units;
}

bool PathFits(const char* path) {
#ifdef _WIN32
  return PathUnits(path) + 1 <= kScorePathUnits;
#else
  return std::strlen(path) + 1 <= kScorePathSize;
#endif
}

bool BuildScorePath(const char* modulePath, bool modulePathCut, char (&out)[kScorePathSize]) {
  out[0] = '\0';
  if (modulePathCut) return false;

  size_t directory = 0;  // the bytes kept: up to and including the last backslash
  size_t length = 0;
  while (length < kScorePathSize && modulePath[length] != '\0') {
    if (modulePath[length] == '\\') directory = length + 1;
    ++length;
  }
  if (directory + sizeof kScoreFileName > kScorePathSize) return false;

  std::memcpy(out, modulePath, directory);
  std::memcpy(out + directory, kScoreFileName, sizeof kScoreFileName);
  if (PathUnits(out) + 1 > kScorePathUnits) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool FindScorePath(char (&out)[kScorePathSize]) {
  out[0] = '\0';
  char module[kScorePathSize];
  bool cut = false;
  // Without the executable's own path there is no folder to keep the times in.
  if (!ExecutablePath(module, sizeof module, &cut)) return false;
  return BuildScorePath(module, cut, out);
}
