// What a front end asks of the game's run beyond the pointer and the keys: the best times and
// records.dat, the last name, and the rows the Results dialog shows. A front end calls these
// and never names the game's state (scoreTable, newEntries, gameState, scorePath: game/globals.h).
#pragma once

#include "game/results_text.h"
#include "scores/score_file.h"
#include "scores/score_path.h"

// At start-up: records.dat at `path` (UTF-8; empty for none) becomes the run's file, and the
// table is read from it (LoadScores, scores/run_scores.h).
ScoreLoad LoadTable(const char* path);
// The run's records.dat, empty when there is none to keep the times in (none was found, or
// it could not be read at start-up).
const char* TablePath();
// At exit: the run's new times merged into records.dat as it is now (SaveScores); whether it
// was written.
bool SaveTable();
// The desktop session ends under the program, which may then end without its own end: the
// table is saved by `save` (the front end's save at exit), once however often it is told.
void SaveTableForSessionEnd(void (*save)());

// The name the name entry opens with: the last one entered in this run, in the names' code
// page (game/code_page.h), and in UTF-8.
const char* LastName();
void ShownLastName(char (&out)[kShownNameSize]);

// The Results dialog's rows, fastest first, every name whole in UTF-8.
void TableRows(ShownRow (&rows)[kScoreCount]);
// The Results dialog's two columns, names and times (BuildResultsTexts, game/results_text.h).
void TableTexts(char (&names)[kResultsTextSize], char (&times)[kResultsTextSize]);

// Everything of the run as the program has it when it starts: no game, the built-in table,
// no file, no new times, no last name (the page begins a run so after its Close).
void StartRun();
// A records.dat's `size` bytes that a player hands over become the table, as a program that
// starts with them as its records.dat shows it (TableOfBytes, scores/table_bytes.h: every run of
// bytes is readable), and this run's new times make way for it.
void TakeTableBytes(const unsigned char* data, size_t size);

// The page's records.dat, which is bytes in the browser's storage: at the start of a run, what
// the storage holds (`found`; its `size` bytes when kLoaded) is read over the table; storage
// that cannot be read is never written in this run.
ScoreLoad LoadTableBytes(ScoreLoad found, const unsigned char* data, size_t size);
// The save, on what the storage holds now: the run's new times merged in (MergeIntoBytes,
// scores/table_bytes.h); the count of the new bytes in `out`, or -1 when nothing is to be
// stored.
long SaveTableBytes(ScoreLoad found, const unsigned char* data, size_t size,
                    unsigned char (&out)[kScoreFileMaxSize]);
// records.dat's bytes for the table as it is; their count.
size_t TableBytes(unsigned char (&out)[kScoreFileMaxSize]);
