// The main window's handle in the terms of the game's logic (puzzle/window_ops.h), and back.
#pragma once

#include <windows.h>

#include "puzzle/window_ops.h"

inline GameWindow* AsGameWindow(HWND window) { return reinterpret_cast<GameWindow*>(window); }
inline HWND AsHwnd(GameWindow* window) { return reinterpret_cast<HWND>(window); }
