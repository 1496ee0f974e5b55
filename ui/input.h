// Pointer and keyboard input of the main window: the buttons, the tiles, the pointer's shape
// and dragging the captionless window.
#pragma once

#include <windows.h>

struct InputState {
  // The skin button under the pointer, -1 for none.
  int hoverButton = -1;
  // The move that last chose the pointer's shape, -1 before any.
  int cursorDir = -1;
  // The window follows the pointer from the press that began the drag until the release.
  bool dragging = false;
  // The client point where the drag began.
  POINT dragOffset = {0, 0};
};

extern InputState inputState;

void OnMouseMove(HWND window, int x, int y);
// The pointer is over the client area: sets its shape for what is under it.
void OnSetCursor(HWND window);
// Returns whether a button or a tile cell took the press.
bool OnLButtonDown(HWND window, int x, int y);
void OnLButtonUp(HWND window);
void OnKeyDown(HWND window, WPARAM key);
// The system took the mouse capture away (or it was released): a drag ends with it.
void OnCaptureChanged(HWND window, HWND newCapture);

// The skin buttons' actions.
void RunAboutDialog(HWND window);
void CloseWindowNow(HWND window);
void MinimiseWindow(HWND window);
void StartGameFromButton(HWND window);
void RunResultsDialog(HWND window);
