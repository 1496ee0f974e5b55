// One run's best times: the load at start-up, the run's new entries, and the merging save.
#include "scores/run_scores.h"

#include <cstring>

NewEntries newEntries;

ScoreLoad LoadScores(ScoreTable& table, char* path) {
  const ScoreLoad found = table.Load(path);
  if (found == ScoreLoad::kUnreadable) path[0] = '\0';
  return found;
}

void EnterNewEntry(ScoreTable& table, NewEntries& entries, const char* name, int32_t seconds) {
  table.Insert(name, seconds);
  ScoreRecord entry = {};
  EnteredName(name, entry.name);
  entry.seconds = seconds;
  if (entries.count == kScoreCount) {
    // The slowest of the eleven goes, the latest of equal times; the others keep their order.
    int slowest = kScoreCount;  // the new one
    for (int k = kScoreCount - 1; k >= 0; --k) {
      const int32_t worst = slowest == kScoreCount ? seconds : entries.records[slowest].seconds;
      if (worst < entries.records[k].seconds) slowest = k;
    }
    if (slowest == kScoreCount) return;
    std::memmove(&entries.records[slowest], &entries.records[slowest + 1],
                 sizeof(ScoreRecord) * (kScoreCount - 1 - slowest));
    --entries.count;
  }
  entries.records[entries.count++] = entry;
}

bool SaveScores(ScoreTable& table, NewEntries& entries, const char* path, ScoreFileSteps& steps) {
  if (path == nullptr || path[0] == '\0') return false;
  ScoreTable merged;
  switch (LoadScoreFile(merged, path, steps)) {
    case ScoreLoad::kUnreadable:
      return false;
    case ScoreLoad::kMissing:
      merged = table;
      break;
    case ScoreLoad::kLoaded:
      for (int k = 0; k < entries.count; ++k)
        merged.Insert(entries.records[k].name, entries.records[k].seconds);
      break;
  }
  if (!SaveScoreFile(merged, path, steps)) return false;
  table = merged;
  entries = NewEntries();
  return true;
}

bool SaveScores(ScoreTable& table, NewEntries& entries, const char* path) {
  ScoreFileSteps steps;
  return SaveScores(table, entries, path, steps);
}
