// The best times of the native program: records.dat in the player's data folder,
// $XDG_DATA_HOME/zelvo (by default ~/.local/share/zelvo), where the Windows copy that
// scripts/play runs keeps it too, so both show one table.
#pragma once

#include <cstddef>

#include "scores/score_path.h"

// The path of records.dat from the environment's XDG_DATA_HOME (counted only when absolute)
// and HOME; false and empty when it would not fit.
bool BuildDataScorePath(const char* dataHome, const char* home, char (&out)[kScorePathSize]);

// The player's home folder: HOME where it is a full path (a relative one is ignored, as the
// XDG rules ask), otherwise the one the password database gives; null when there is none.
const char* HomeFolder();

// Loads the table at start-up from the environment's records.dat (scores/run_scores.h: a file
// that is there but cannot be read is never written over).
void LoadBestTimes();
// Saves the table when the program ends (its window closed, a signal), merging the run's new
// entries into records.dat as it is then (scores/run_scores.h); the data folder is made first
// if it is not there.
void SaveBestTimes();
// Saves it once when the desktop session ends under the program.
void SaveBestTimesForSessionEnd();
