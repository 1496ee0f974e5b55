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

namespace {

// The read, the merge and the replace, with records.dat held (or found missing) by this save.
bool MergeAndSave(ScoreTable& table, NewEntries& entries, const char* path, ScoreFileSteps& steps,
                  bool* appeared) {
  ScoreTable merged;
  switch (LoadScoreFile(merged, path, steps)) {
    case ScoreLoad::kUnreadable:
      return false;
    case ScoreLoad::kMissing:
      merged = table;
      break;
    case ScoreLoad::kLoaded:
      if (appeared) {  // another save made it since it was found missing: saved again, held
        *appeared = true;
        return false;
      }
      for (int k = 0; k < entries.count; ++k)
        merged.Insert(entries.records[k].name, entries.records[k].seconds);
      break;
  }
  if (!SaveScoreFile(merged, path, steps, appeared)) return false;
  table = merged;
  entries = NewEntries();
  return true;
}

}  // namespace

bool SaveScores(ScoreTable& table, NewEntries& entries, const char* path, ScoreFileSteps& steps) {
  if (path == nullptr || path[0] == '\0') return false;
  char file[kScorePathSize];
  if (!steps.BehindLinks(path, file)) return false;
  for (int retry = 0;; ++retry) {
    SaveLock lock = 0;
    const FileError held = steps.Lock(file, &lock);
    if (held == FileError::kBusy && retry < kSaveLockRetries) {
      steps.Pause();
      continue;
    }
    // Past the retries another save has held records.dat for seconds (a copy stopped while it
    // saved): this one saves without the lock rather than lose its times. Where nothing is
    // there yet, the new file goes there only if no other save has put one there meanwhile.
    bool appeared = false;
    const bool saved =
        MergeAndSave(table, entries, file, steps, held == FileError::kNotFound ? &appeared : nullptr);
    if (held == FileError::kNone) steps.Unlock(lock);
    if (!appeared || retry >= kSaveLockRetries) return saved;
  }
}

bool SaveScores(ScoreTable& table, NewEntries& entries, const char* path) {
  ScoreFileSteps steps;
  return SaveScores(table, entries, path, steps);
}
