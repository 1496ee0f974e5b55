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
// page (game/code_page.h).
const char* LastName();

// The Results dialog's rows, fastest first.
void TableRows(ResultRow (&rows)[kScoreCount]);
// The Results dialog's two columns, names and times (BuildResultsTexts, game/results_text.h).
void TableTexts(char (&names)[kResultsTextSize], char (&times)[kResultsTextSize]);

// Everything of the run as the program has it when it starts: no game, the built-in table,
// no file, no new times, no last name (the page begins a run so after its Close).
void StartRun();
// A records.dat's `size` bytes (whole, as a player hands one over) become the table, and
// this run's new times make way for it.
void TakeTableBytes(const unsigned char* data, size_t size);
// records.dat's bytes for the table as it is; their count.
size_t TableBytes(unsigned char (&out)[kScoreFileMaxSize]);
