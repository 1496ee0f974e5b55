// One run's best times and records.dat, as every front end keeps them: the load at start-up,
// each time the player enters, and the save at exit and at the session's end, which merges
// the run's own new entries into records.dat as it is then, so that two copies of the game
// running at once keep each other's times.
#pragma once

#include <cstdint>

#include "scores/score_file.h"
#include "scores/score_table.h"

// The entries this run added to the table, oldest first, that no save has written yet. It
// keeps at most ten: of eleven, the slowest (the latest of equal times) can never be in a
// table the other ten enter after it, so it is dropped.
struct NewEntries {
  int count = 0;
  ScoreRecord records[kScoreCount];
};

extern NewEntries newEntries;

// At start-up: reads records.dat at `path` over the table. A records.dat that is there but
// cannot be read is never written over: `path` is emptied, so no save of this run touches it.
ScoreLoad LoadScores(ScoreTable& table, char* path);

// The run's new entries inserted into `merged` (the table a save found), in the order they
// were entered: the merge of every save, of records.dat and of the page's stored bytes.
void MergeNewEntries(ScoreTable& merged, const NewEntries& entries);

// The name dialog's OK: enters the time into the table and among the run's new entries.
void EnterNewEntry(ScoreTable& table, NewEntries& entries, const char* name, int32_t seconds);

// At exit, and at the end of the session: one save at a time per records.dat, whichever copies
// of the game run it (HeldTempFile): a save that finds another under way waits for it and then
// merges into what that one wrote. It reads records.dat at `path` again, just before
// writing it; where `path` is a link, the file it leads to is read and replaced, and the link
// stays. If it reads, the run's new entries are inserted, in the order they were entered,
// into the table found there, and that is written; if it is not there, the run's own table is
// written; if it is there but cannot be read, or `path` is empty, nothing is written. Once
// written, the table in memory is the one on disk and the new entries are no longer new, so a
// later save enters none of them twice. Silent; returns whether records.dat was written.
// A save that finds, before it replaces anything, that another save took its temporary file
// over (it had stopped for longer than the other waits) begins again: it waits, reads the file
// as it is then and merges into that; at most kSaveRounds times.
constexpr int kSaveRounds = 8;
bool SaveScores(ScoreTable& table, NewEntries& entries, const char* path, ScoreFileSteps& steps);
bool SaveScores(ScoreTable& table, NewEntries& entries, const char* path);
