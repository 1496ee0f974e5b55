// The two columns of the best-times dialog, as text: names and times, one line per entry.
#pragma once

#include <cstddef>

class ScoreTable;

// Big enough for any table: ten names of at most 31 characters and ten times of at most 11
// characters, each with its line end, take 320 and 120 bytes.
constexpr size_t kResultsTextSize = 500;

// A name's control bytes are shown as spaces, so that each entry keeps to its own line; the
// times are written in decimal, as "%d" writes them.
void BuildResultsTexts(const ScoreTable& table, char (&names)[kResultsTextSize],
                       char (&times)[kResultsTextSize]);
