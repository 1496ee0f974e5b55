// One run's best times: the load at start-up, the run's new entries, and the merging save.
#include "scores/run_scores.h"

#include <cstring>

NewEntries newEntries;

ScoreLoad LoadScores(ScoreTable& table, char* path) {
  const ScoreLoad found = table.Load(path);
  if (found == ScoreLoad::kUnreadable) path[0] = '\0';
  return found;
}

void MergeNewEntries(ScoreTable& merged, const NewEntries& entries) {
  for (int k = 0; k < entries.count; ++k)
    merged.Insert(entries.records[k].name, entries.records[k].seconds);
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
  char file[kScorePathSize];
  if (!steps.BehindLinks(path, file)) return false;
  // Windows refuses to replace or write a read-only file; so does the game, everywhere.
  if (steps.IsReadOnly(file)) return false;
  // A save overtaken by another begins again; so many times only if something is wrong.
  for (int round = 0; round < kSaveRounds; ++round) {
    // Held before the read: another save under way finishes first, and is read.
    HeldTempFile temp;
    HoldTempFile(file, temp, steps);
    ScoreTable merged;
    bool appeared = false;
    bool* missing = nullptr;
    switch (LoadScoreFile(merged, file, steps)) {
      case ScoreLoad::kUnreadable:
        ReleaseTempFile(temp, steps);
        return false;
      case ScoreLoad::kMissing:
        merged = table;
        missing = &appeared;
        break;
      case ScoreLoad::kLoaded:
        MergeNewEntries(merged, entries);
        break;
    }
    bool overtaken = false;
    const bool saved = WriteScoreFile(merged, file, temp, steps, missing, &overtaken);
    // It is there now, or another save wrote it meanwhile: merged into, as it is.
    if (appeared || overtaken) continue;
    if (!saved) return false;
    table = merged;
    entries = NewEntries();
    return true;
  }
  return false;
}

bool SaveScores(ScoreTable& table, NewEntries& entries, const char* path) {
  ScoreFileSteps steps;
  return SaveScores(table, entries, path, steps);
}
