// The table as bytes: reading them, and merging a run's new entries into them.
#include "scores/table_bytes.h"

// Both functions start from a freshly built default table, and the merge changes the caller's
// table and entries only after the switch, so bytes that could not be read leave both untouched.
ScoreTable TableOfBytes(const unsigned char* data, size_t size) {
  ScoreTable table;
  LoadScoreFileBytes(table, data, size);
  return table;
}

long MergeIntoBytes(ScoreLoad found, const unsigned char* data, size_t size, ScoreTable& table,
                    NewEntries& entries, unsigned char (&out)[kScoreFileMaxSize]) {
  ScoreTable merged;
  switch (found) {
    case ScoreLoad::kUnreadable:
      return -1;
    case ScoreLoad::kMissing:
      merged = table;
      break;
    case ScoreLoad::kLoaded:
      LoadScoreFileBytes(merged, data, size);
      MergeNewEntries(merged, entries);
      break;
  }
  // The bytes are made from the table just assigned, so file and memory agree.
  table = merged;
  entries = NewEntries();
  return static_cast<long>(ScoreFileBytes(table, out));
}
