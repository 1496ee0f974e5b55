// Pointer and keyboard input of the main window: the buttons, the tiles, the pointer's shape
// and dragging the captionless window. What each does is the game's (game/input.h).
#pragma once

#include <windows.h>

#include "game/input.h"
#include "win32/skin.h"

// The points below are the window's client pixels: the skin's times skinScale.

void OnMouseMove(HWND window, int x, int y);
// The pointer is over the client area: sets its shape for what is under it.
void OnSetCursor(HWND window);
// Returns whether a button or a tile cell took the press.
bool OnLButtonDown(HWND window, int x, int y);
void OnLButtonUp(HWND window);
void OnKeyDown(HWND window, WPARAM key);
// The system took the mouse capture away (or it was released): a drag ends with it.
void OnCaptureChanged(HWND window, HWND newCapture);
