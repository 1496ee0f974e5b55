// Pointer and keyboard input of the main window: the buttons, the tiles, the pointer's shape
// and dragging the captionless window. The state it keeps is inputState (game/globals.h).
#pragma once

#include <windows.h>

#include "win32/skin.h"

// What a click on each skin button does, in ButtonId order.
extern const ButtonAction kButtonActions[kButtonCount];

void OnMouseMove(HWND window, int x, int y);
// The pointer is over the client area: sets its shape for what is under it.
void OnSetCursor(HWND window);
// Returns whether a button or a tile cell took the press.
bool OnLButtonDown(HWND window, int x, int y);
void OnLButtonUp(HWND window);
void OnKeyDown(HWND window, WPARAM key);
// The system took the mouse capture away (or it was released): a drag ends with it.
void OnCaptureChanged(HWND window, HWND newCapture);
