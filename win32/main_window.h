// The main window: its class and its creation.
#pragma once

#include <windows.h>

// Registers the main window's class under the name in string 109 and creates the window,
// centred on the desktop, with resources from hInstance (win32/instance.h), which must be set.
// Returns null when the window could not be created.
HWND CreateMainWindow();

// The message of a new DPI for the monitor the window is on, which the headers name only for
// programs written for Windows 7 and later; older systems never send it.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
