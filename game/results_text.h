// The best-times dialog's rows: rank, name and time of each entry, as text; and the two
// columns the Windows dialog's controls take, names and times, one line per entry.
#pragma once

#include <cstddef>

#include "game/code_page.h"
#include "scores/score_table.h"

// One row of the best times, each text NUL-terminated.
struct ResultRow {
  char rank[4];               // "1." to "10."
  char name[kScoreNameSize];  // its control bytes shown as spaces
  char time[12];              // in decimal, as "%d" writes it
};

// The rows of the table, fastest first.
void BuildResultRows(const ScoreTable& table, ResultRow (&rows)[kScoreCount]);

// A row as the player reads it: its name in UTF-8 (game/names.h, kShownNameSize), rank and
// time as they are.
struct ShownRow {
  char rank[sizeof ResultRow::rank];
  char name[kShownNameSize];
  char time[sizeof ResultRow::time];
};

// The rows of the table in UTF-8, fastest first: every name whole.
void BuildShownRows(const ScoreTable& table, ShownRow (&rows)[kScoreCount]);

// Big enough for any table: ten names of at most 31 characters and ten times of at most 11
// characters, each with its line end, take 320 and 120 bytes.
constexpr size_t kResultsTextSize = 500;

// The rows' names and times, each column joined with line ends: a name's control bytes are
// shown as spaces, so that each entry keeps to its own line.
void BuildResultsTexts(const ScoreTable& table, char (&names)[kResultsTextSize],
                       char (&times)[kResultsTextSize]);
