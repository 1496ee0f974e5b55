// What the pointer and the keyboard do on the main window: each is handed to the game, and
// what it answers is done with the window.
#include "win32/input.h"

#include "game/game_state.h"
#include "game/globals.h"
#include "game/input.h"
#include "win32/dialogs.h"
#include "win32/game_window.h"
#include "win32/instance.h"

const ButtonAction kButtonActions[kButtonCount] = {
    /* AboutButton */ [](HWND window) { RunDialog(window, IDD_ABOUT); },
    /* CloseButton */ [](HWND window) { DestroyWindow(window); },
    /* MinimiseButton */ [](HWND window) { ShowWindow(window, SW_MINIMIZE); },
    /* NewGameButton */ [](HWND window) { StartGame(AsGameWindow(window)); },
    /* ResultsButton */ [](HWND window) { RunDialog(window, IDD_RESULTS); },
};

namespace {

// Sets the pointer's shape for a move code (kArrowCursors); NoMove shows the system's arrow.
void SetPointerFor(int dir) {
  HCURSOR cursor = dir >= 0 && dir < static_cast<int>(NoMove)
                       ? LoadCursorA(hInstance, MAKEINTRESOURCEA(kArrowCursors[dir]))
                       : LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(cursor);
}

// The virtual keys of the game's keys, in GameKey order.
constexpr unsigned kKeyCodes[kGameKeyCount] = {0, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};

}  // namespace

void OnMouseMove(HWND window, int x, int y) {
  if (inputState.dragging) {
    POINT screen;
    GetCursorPos(&screen);
    SetWindowPos(window, HWND_TOP, screen.x - inputState.dragOffset.x,
                 screen.y - inputState.dragOffset.y, 0, 0, SWP_NOSIZE);
  }
  const PointerAnswer answer = PointerMove(AsGameWindow(window), x, y);
  if (answer.shapeChanged) SetPointerFor(answer.shape);
}

void OnSetCursor(HWND window) {
  // The shape on the screen may be another window's (an edit box's I-beam, a dialog's
  // arrow): it is set afresh for what is under the pointer, whatever cursorDir says.
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(window, &at);
  SetPointerFor(PointerShapeAt(at.x, at.y));
}

bool OnLButtonDown(HWND window, int x, int y) {
  const PressAnswer answer = PointerPress(AsGameWindow(window), x, y);
  switch (answer.kind) {
    case PressButton:
      skinButtons[answer.button].action(window);
      return true;
    case PressTaken:
      return true;
    case PressDrag:
      break;
  }
  SetCapture(window);
  return false;
}

void OnLButtonUp(HWND) {
  ReleaseCapture();
  PointerRelease();
}

void OnKeyDown(HWND window, WPARAM key) {
  if (KeyPress(AsGameWindow(window), GameKeyOf(static_cast<unsigned>(key), kKeyCodes)) == KeyClose)
    DestroyWindow(window);
}

void OnCaptureChanged(HWND window, HWND newCapture) {
  if (newCapture != window) PointerRelease();
}
