// Program-wide values of the window layer, set at start-up.
#pragma once

#include <windows.h>

// The program's module: every resource is loaded from it.
extern HINSTANCE hInstance;
#include "scores/score_path.h"

// The full path of records.dat (UTF-8), or empty when there is no file to keep the times in:
// the executable's folder could not be used, or records.dat was there but could not be read.
extern char scorePath[kScorePathSize];

// Registers the main window's class under the name in string 109 and creates the window,
// centred on the desktop. Returns null when the window could not be created.
HWND CreateMainWindow(HINSTANCE instance);
// Builds scorePath from the executable's own path.
void FindScorePath();
// Reads the best times from scorePath. A records.dat that is there but cannot be read is never
// written over: scorePath is emptied, so the save at exit leaves the file as it was.
void LoadScores();
