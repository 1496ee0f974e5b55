// The main window as screen readers see it: its accessible object (win32/accessible.cpp), handed
// out for WM_GETOBJECT, and what the game tells its readers.
#pragma once

#include <windows.h>

#include "game/change.h"
#include "game/front_end.h"

// Posted to the main window for a reader's press of node WPARAM, run from the message loop.
constexpr UINT kPressNodeMessage = WM_APP + 1;

// WM_GETOBJECT: the window's accessible object for OBJID_CLIENT, reached at run time through
// oleacc (DefWindowProcA's answer for every other object, and where oleacc is missing).
LRESULT OnGetObject(HWND window, WPARAM wParam, LPARAM lParam);
// kPressNodeMessage: the reader's press.
void OnPressNode(HWND window, WPARAM node);

// The game's front end operations (game/front_end.h) for the readers: the changes renamed and
// the focus moved (NotifyWinEvent), and what the game announces; told only once a reader has
// asked for the object.
void TellWindowsReaders(GameWindow* window, const SceneChange& change);
void AnnounceToWindowsReaders(GameWindow* window, const char* text);
