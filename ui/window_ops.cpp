// The game state's window operations, carried out on the main window.
#include <windows.h>

#include "puzzle/window_ops.h"
#include "resources/resource.h"
#include "ui/dialogs.h"
#include "ui/skin.h"

namespace {
constexpr UINT_PTR kGameTimer = 0;
constexpr UINT kTickMilliseconds = 1000;

HWND AsWindow(WindowHandle window) { return static_cast<HWND>(window); }
}  // namespace

void StartGameTimer(WindowHandle window) {
  SetTimer(AsWindow(window), kGameTimer, kTickMilliseconds, nullptr);
}

void StopGameTimer(WindowHandle window) { KillTimer(AsWindow(window), kGameTimer); }

void RequestRepaint(WindowHandle window, const ClientRect* r) {
  if (!r) {
    InvalidateRect(AsWindow(window), nullptr, FALSE);
    return;
  }
  const RECT rect = {r->left, r->top, r->right, r->bottom};
  InvalidateRect(AsWindow(window), &rect, FALSE);
}

void DrawTimerTextNow(WindowHandle window) {
  HWND hwnd = AsWindow(window);
  HDC dc = GetDC(hwnd);
  DrawTimerText(dc);
  ReleaseDC(hwnd, dc);
}

void RunVictoryDialog(WindowHandle window) { RunDialog(AsWindow(window), IDD_VICTORY); }

void RunNameDialog(WindowHandle window) { RunDialog(AsWindow(window), IDD_NAME); }
