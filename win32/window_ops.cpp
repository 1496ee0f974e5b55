// The game's window operations on the main window: its timer, its repaints and the changes it
// draws at once. The two end-of-game dialogs are opened by win32/dialogs.cpp.
#include <windows.h>

#include "game/format.h"
#include "game/front_end.h"
#include "win32/game_window.h"
#include "win32/skin.h"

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
  // In the window's pixels: the skin's times its scale.
  const int f = skinScale;
  const RECT rect = {f * r->left, f * r->top, f * r->right, f * r->bottom};
  InvalidateRect(AsHwnd(window), &rect, FALSE);
}

void ShowChange(GameWindow* window, const SceneChange& change) {
  DrawChangeNow(AsHwnd(window), change);
}

// What the game last announced, for the window's accessible object to give a reader.
char lastAnnouncement[kSaidTextSize];

void Announce(GameWindow*, const char* text) {
  int n = 0;
  for (; text[n] && n < kSaidTextSize - 1; ++n) lastAnnouncement[n] = text[n];
  lastAnnouncement[n] = '\0';
}
