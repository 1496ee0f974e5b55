// The table as bytes: which bytes are a readable table and what they show, and the pure merge
// of a run's new entries into a table's bytes. The desktop's records.dat (scores/run_scores.h)
// reads and merges through these with its files and locks on top; the web page, which only has
// bytes to store, calls them alone.
#pragma once

#include <cstddef>

#include "scores/run_scores.h"
#include "scores/score_file.h"
#include "scores/score_table.h"

// Which bytes are a readable table: every run of them, as the desktop reads records.dat
// (LoadScoreFileBytes, scores/score_file.h, the one reading of them): a short file (100 bytes)
// fills part of the table, a long one (400 bytes) gives its first 360 image bytes, and unsorted
// times, a name with no NUL (its first 31 bytes shown), a negative time or a bare 0x0A byte are
// read as they are. The table the bytes give over the built-in one: what a program shows that
// starts with them as its records.dat, and what the page's Open takes.
ScoreTable TableOfBytes(const unsigned char* data, size_t size);

// The save of a run on bytes, as the desktop's save does on records.dat: what was found there
// (`found`: its `size` bytes when kLoaded) gets the run's new entries merged in, or, when
// nothing was there, the run's own table is taken; `out` gets records.dat's new bytes, their
// count returned, and the table in memory becomes them, the new entries no longer new. When
// what was there cannot be read, nothing is written: -1, and the table and entries stay.
long MergeIntoBytes(ScoreLoad found, const unsigned char* data, size_t size, ScoreTable& table,
                    NewEntries& entries, unsigned char (&out)[kScoreFileMaxSize]);
