// Program-wide values of the window layer, set at start-up.
#pragma once

#include <windows.h>

// The program's module: every resource is loaded from it.
extern HINSTANCE hInstance;
// The full path of records.dat, or empty when the executable's folder could not be used.
extern char scorePath[MAX_PATH];

// Registers the main window's class under the name in string 109 and creates the window,
// centred on the desktop. Returns null when the window could not be created.
HWND CreateMainWindow(HINSTANCE instance);
// Builds scorePath from the executable's own path.
void FindScorePath();
