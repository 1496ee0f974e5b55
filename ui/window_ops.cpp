// The game state's window operations on the main window: its timer, its repaints and the
// timer text. The two end-of-game dialogs are run by ui/dialogs.cpp.
#include <windows.h>

#include "puzzle/window_ops.h"
#include "ui/game_window.h"
#include "ui/skin.h"

namespace {
constexpr UINT_PTR kGameTimer = 0;
}  // namespace

void StartGameTimer(GameWindow* window, int milliseconds) {
  SetTimer(AsHwnd(window), kGameTimer, static_cast<UINT>(milliseconds), nullptr);
}

void StopGameTimer(GameWindow* window) { KillTimer(AsHwnd(window), kGameTimer); }

void RequestRepaint(GameWindow* window, const Rect* r) {
  if (!r) {
    InvalidateRect(AsHwnd(window), nullptr, FALSE);
    return;
  }
  const RECT rect = {r->left, r->top, r->right, r->bottom};
  InvalidateRect(AsHwnd(window), &rect, FALSE);
}

void DrawTimerTextNow(GameWindow* window, int seconds) {
  HWND hwnd = AsHwnd(window);
  HDC dc = GetDC(hwnd);
  DrawTimerText(dc, seconds);
  ReleaseDC(hwnd, dc);
}
