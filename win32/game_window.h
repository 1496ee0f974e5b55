// The main window's handle in the terms of the game's logic (game/front_end.h), and back.
#pragma once

#include <windows.h>

#include "game/front_end.h"

inline GameWindow* AsGameWindow(HWND window) { return reinterpret_cast<GameWindow*>(window); }
inline HWND AsHwnd(GameWindow* window) { return reinterpret_cast<HWND>(window); }
