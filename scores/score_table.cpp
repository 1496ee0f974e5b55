// The table in memory: its defaults, who enters it and where.
#include "scores/score_table.h"

#include <cstring>

ScoreTable scoreTable;

namespace {

const char kDefaultName[] = "Quorvane";

// Copies `length` characters and a NUL over the start of `field`; the bytes after the NUL
// keep what they held.
void CopyNameOver(char (&field)[kScoreNameSize], const char* text, size_t length) {
  std::memmove(field, text, length);
  field[length] = '\0';
}

}  // namespace

size_t ScoreNameLength(const ScoreRecord& record) {
  const void* nul = std::memchr(record.name, '\0', kScoreNameMaxLength);
  return nul ? static_cast<size_t>(static_cast<const char*>(nul) - record.name)
             : kScoreNameMaxLength;
}

size_t EnteredName(const char* name, char (&out)[kScoreNameSize]) {
  const char* text = name ? name : "";
  size_t length = 0;
  while (length < kScoreNameMaxLength && text[length] != '\0') {
    out[length] = text[length];
    ++length;
  }
  out[length] = '\0';
  return length;
}

ScoreTable::ScoreTable() {
  for (int k = 0; k < kScoreCount; ++k) {
    std::memset(records[k].name, 0, sizeof records[k].name);
    std::memcpy(records[k].name, kDefaultName, sizeof kDefaultName);
    records[k].seconds = 1000 * (k + 1);
  }
}

ScoreTable::~ScoreTable() {}

bool ScoreTable::Qualifies(int32_t seconds) const {
  return seconds < records[kScoreCount - 1].seconds;
}

void ScoreTable::Insert(const char* name, int32_t seconds) {
  int i = 0;
  while (i < kScoreCount && !(seconds < records[i].seconds)) ++i;
  if (i == kScoreCount) return;

  // The new name is taken first, so that it may even be one of the table's own names.
  char entered[kScoreNameSize];
  const size_t length = EnteredName(name, entered);

  for (int k = kScoreCount - 2; k >= i; --k) {
    records[k + 1].seconds = records[k].seconds;
    CopyNameOver(records[k + 1].name, records[k].name, ScoreNameLength(records[k]));
  }
  records[i].seconds = seconds;
  CopyNameOver(records[i].name, entered, length);
}
