// The main window as the rest of the window layer names it: its title, and its handle in the
// terms of the game's logic (puzzle/window_ops.h) and back.
#pragma once

#include <windows.h>

#include "puzzle/window_ops.h"

// The main window's title, and the caption of the game's one message box.
constexpr char kGameTitle[] = "Zelvo";

inline GameWindow* AsGameWindow(HWND window) { return reinterpret_cast<GameWindow*>(window); }
inline HWND AsHwnd(GameWindow* window) { return reinterpret_cast<HWND>(window); }
