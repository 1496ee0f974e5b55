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
void SetPointerFor(int dir) { SetCursor(ArrowCursor(dir)); }

// Where in the window the drag took hold of it, in the window's pixels.
POINT dragFrom;

// The virtual keys of the game's keys, in GameKey order. Shift+Tab is Tab with Shift held
// (OnKeyDown), which has no key of its own.
constexpr unsigned kKeyCodes[kGameKeyCount] = {
    0,      VK_ESCAPE, VK_LEFT,  VK_RIGHT,  VK_UP, VK_DOWN,
    VK_TAB, 0,         VK_SPACE, VK_RETURN, VK_F2, 'N'};

}  // namespace

void OnMouseMove(HWND window, int x, int y) {
  if (inputState.dragging) {
    POINT screen;
    GetCursorPos(&screen);
    SetWindowPos(window, HWND_TOP, screen.x - dragFrom.x, screen.y - dragFrom.y, 0, 0,
                 SWP_NOSIZE);
  }
  const PointerAnswer answer =
      PointerMove(AsGameWindow(window), SkinPixel(x, skinScale), SkinPixel(y, skinScale));
  if (answer.shapeChanged) SetPointerFor(answer.shape);
}

void OnSetCursor(HWND window) {
  // The shape on the screen may be another window's (an edit box's I-beam, a dialog's
  // arrow): it is set afresh for what is under the pointer, whatever cursorDir says.
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(window, &at);
  SetPointerFor(PointerShapeAt(SkinPixel(at.x, skinScale), SkinPixel(at.y, skinScale)));
}

bool OnLButtonDown(HWND window, int x, int y) {
  const PressAnswer answer =
      PointerPress(AsGameWindow(window), SkinPixel(x, skinScale), SkinPixel(y, skinScale));
  switch (answer.kind) {
    case PressButton:
      skinButtons[answer.button].action(window);
      return true;
    case PressTaken:
      return true;
    case PressDrag:
      break;
  }
  dragFrom = {x, y};
  SetCapture(window);
  return false;
}

void OnLButtonUp(HWND) {
  ReleaseCapture();
  PointerRelease();
}

void OnKeyDown(HWND window, WPARAM key) {
  GameKey k = GameKeyOf(static_cast<unsigned>(key), kKeyCodes);
  if (k == KeyTab && GetKeyState(VK_SHIFT) < 0) k = KeyBackTab;
  int button = -1;
  switch (KeyPress(AsGameWindow(window), k, &button)) {
    case KeyClose:
      DestroyWindow(window);
      break;
    case KeyButton:
      kButtonActions[button](window);
      break;
    case KeyTaken:
    case KeyIgnored:
      break;
  }
}

void OnCaptureChanged(HWND window, HWND newCapture) {
  if (newCapture != window) PointerRelease();
}
