// What the pointer and the keyboard do on the main window.
#include "ui/input.h"

#include "ui/dialogs.h"
#include "ui/game_window.h"
#include "ui/globals.h"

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

// The move a tile under client point (x, y) would make, NoMove when nothing would slide.
int PointerMoveAt(int x, int y) {
  int col, row;
  if (gameState.running && CellAt(x, y, &col, &row)) return board.DirectionFor(col, row);
  return NoMove;
}

}  // namespace

void OnMouseMove(HWND window, int x, int y) {
  if (inputState.dragging) {
    POINT screen;
    GetCursorPos(&screen);
    SetWindowPos(window, HWND_TOP, screen.x - inputState.dragOffset.x,
                 screen.y - inputState.dragOffset.y, 0, 0, SWP_NOSIZE);
  }

  const int b = ButtonIndex(x, y);
  if (b != inputState.hoverButton) {
    DrawHoverChange(window, inputState.hoverButton, b);
    inputState.hoverButton = b;
  }

  const int d = PointerMoveAt(x, y);
  if (d != inputState.cursorDir) SetPointerFor(d);
  inputState.cursorDir = d;
}

void OnSetCursor(HWND window) {
  // The shape on the screen may be another window's (an edit box's I-beam, a dialog's
  // arrow): it is set afresh for what is under the pointer, whatever cursorDir says.
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(window, &at);
  const int d = PointerMoveAt(at.x, at.y);
  SetPointerFor(d);
  inputState.cursorDir = d;
}

bool OnLButtonDown(HWND window, int x, int y) {
  const int b = ButtonIndex(x, y);
  if (b != -1) {
    skinButtons[b].action(window);
    return true;
  }

  int col, row;
  if (gameState.running && CellAt(x, y, &col, &row)) {
    const MoveDir d = board.DirectionFor(col, row);
    if (d == NoMove) return true;
    const int gapCol = board.gapCol, gapRow = board.gapRow;
    const bool solved = board.Move(d);
    RedrawMove(window, gapCol, gapRow, col, row);
    if (solved) FinishGame(AsGameWindow(window));
    return true;
  }

  inputState.dragOffset = {x, y};
  inputState.dragging = true;
  SetCapture(window);
  return false;
}

void OnLButtonUp(HWND) {
  ReleaseCapture();
  inputState.dragging = false;
}

void OnKeyDown(HWND window, WPARAM key) {
  if (key == VK_ESCAPE) DestroyWindow(window);
}

void OnCaptureChanged(HWND window, HWND newCapture) {
  if (newCapture != window) inputState.dragging = false;
}
