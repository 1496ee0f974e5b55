// What the pointer and the keyboard do on the main window: each is handed to the game, and
// what it answers is done with the window.
#include "win32/input.h"

#include "game/game_state.h"
#include "game/input.h"
#include "win32/game_window.h"
#include "win32/instance.h"

namespace {

// Sets the pointer's shape for a move code (kArrowCursors); NoMove shows the system's arrow.
void SetPointerFor(int dir) { SetCursor(ArrowCursor(dir)); }

// Where in the window the drag took hold of it, in the window's pixels.
POINT dragFrom;

// The virtual keys of the game's keys. The keypad's arrows (NumLock off) come as the same
// virtual keys as the cursor block's.
constexpr PlatformKey kKeys[] = {
    {VK_ESCAPE, KeyEscape, false}, {VK_LEFT, KeyLeft, false}, {VK_RIGHT, KeyRight, false},
    {VK_UP, KeyUp, false},         {VK_DOWN, KeyDown, false},  {VK_TAB, KeyTab, false},
    {VK_SPACE, KeySpace, false},   {VK_RETURN, KeyEnter, false}, {VK_F2, KeyF2, false},
    {'N', KeyN, false},
};

}  // namespace

void OnMouseMove(HWND window, int x, int y) {
  if (Dragging()) {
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
  const Answer answer =
      PointerPress(AsGameWindow(window), SkinPixel(x, skinScale), SkinPixel(y, skinScale));
  if (answer.kind == AnswerTaken) {
    RunAction(AsGameWindow(window), answer.action);
    return true;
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
  // WM_KEYDOWN never comes with Alt held (that is WM_SYSKEYDOWN, the system's), and the game's
  // keys answer the same with Shift or Ctrl as alone, but Tab, which Shift turns back.
  const unsigned modifiers = key == VK_TAB && GetKeyState(VK_SHIFT) < 0 ? unsigned{ModShift} : 0u;
  GameWindow* game = AsGameWindow(window);
  RunAction(game, KeyPress(game, KeyStrokeOf(static_cast<unsigned>(key), modifiers, kKeys)).action);
}

void OnCaptureChanged(HWND window, HWND newCapture) {
  if (newCapture != window) PointerRelease();
}
