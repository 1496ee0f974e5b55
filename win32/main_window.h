// The main window: its class and its creation.
#pragma once

#include <windows.h>

// Registers the main window's class under the name in string 109 and creates the window,
// centred on the desktop, with resources from hInstance (win32/instance.h), which must be set.
// Returns null when the window could not be created.
HWND CreateMainWindow();
