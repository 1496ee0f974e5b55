// The Windows program's front end (game/front_end.h), filled here and nowhere else: the main
// window's timer, its repaints and the changes it draws at once, the skin's drawing
// primitives (win32/skin.cpp) and the two end-of-game dialogs (win32/dialogs.cpp).
#include "win32/window_ops.h"

#include <windows.h>

#include "win32/accessible.h"
#include "win32/dialogs.h"
#include "win32/game_window.h"
#include "win32/skin.h"

namespace {

constexpr UINT_PTR kGameTimer = 0;

// The timer repeats by itself (no monotonic clock below): each WM_TIMER is one tick, as the
// program has always counted them.
void ArmTimer(GameWindow* window, int milliseconds) {
  SetTimer(AsHwnd(window), kGameTimer, static_cast<UINT>(milliseconds), nullptr);
}

void StopTimer(GameWindow* window) { KillTimer(AsHwnd(window), kGameTimer); }

void Invalidate(GameWindow* window, const Rect* r) {
  if (!r) {
    InvalidateRect(AsHwnd(window), nullptr, FALSE);
    return;
  }
  // In the window's pixels: the skin's times its scale.
  const int f = skinScale;
  const RECT rect = {f * r->left, f * r->top, f * r->right, f * r->bottom};
  InvalidateRect(AsHwnd(window), &rect, FALSE);
}

void DrawNow(GameWindow* window, const SceneChange& change) {
  DrawChangeNow(AsHwnd(window), change);
}

void ShowDialog(GameWindow* window, int dialog) { RunDialog(AsHwnd(window), dialog); }
void Minimise(GameWindow* window) { ShowWindow(AsHwnd(window), SW_MINIMIZE); }
void Close(GameWindow* window) { DestroyWindow(AsHwnd(window)); }

const FrontEnd kWindowsFrontEnd = {
    /* monotonicMicroseconds */ nullptr,
    /* armTimer */ ArmTimer,
    /* stopTimer */ StopTimer,
    /* requestRepaint */ Invalidate,
    /* drawChange */ DrawNow,
    /* paints */ nullptr,
    /* copyPicture */ CopySkinPicture,
    /* drawTimerText */ DrawSkinTimerText,
    /* showVictory */ OpenVictory,
    /* showNameEntry */ OpenNameEntry,
    /* showDialog */ ShowDialog,
    /* minimise */ Minimise,
    /* close */ Close,
    /* invertFocusMark */ InvertSkinFocusMark,
    /* tellReaders */ TellWindowsReaders,
    /* announce */ AnnounceToWindowsReaders,
};

}  // namespace

void UseWindowsFrontEnd() { UseFrontEnd(kWindowsFrontEnd); }
