// What the pointer and the keyboard do on the main window.
#include "gtk/input.h"

#include "gtk/dialogs.h"
#include "gtk/game_window.h"
#include "gtk/skin.h"
#include "ui/globals.h"

const ButtonAction kButtonActions[kButtonCount] = {
    /* AboutButton */ [](GtkWidget* window) { RunDialog(window, IDD_ABOUT); },
    /* CloseButton */ [](GtkWidget* window) { CloseMainWindow(window); },
    /* MinimiseButton */ [](GtkWidget* window) { gtk_window_iconify(GTK_WINDOW(window)); },
    /* NewGameButton */ [](GtkWidget* window) { StartGame(AsGameWindow(window)); },
    /* ResultsButton */ [](GtkWidget* window) { RunDialog(window, IDD_RESULTS); },
};

namespace {

// The move a tile under client point (x, y) would make, NoMove when nothing would slide.
int PointerMoveAt(int x, int y) {
  int col, row;
  if (gameState.running && CellAt(x, y, &col, &row)) return board.DirectionFor(col, row);
  return NoMove;
}

}  // namespace

void OnPointerMove(GtkWidget* window, int x, int y) {
  const int b = ButtonIndex(x, y);
  if (b != inputState.hoverButton) {
    RedrawHoverChange(window, inputState.hoverButton, b);
    inputState.hoverButton = b;
  }

  const int d = PointerMoveAt(x, y);
  if (d != inputState.cursorDir) {
    GdkWindow* surface = gtk_widget_get_window(window);
    if (surface) gdk_window_set_cursor(surface, PointerFor(d));
  }
  inputState.cursorDir = d;
}

bool OnLeftPress(GtkWidget* window, int x, int y) {
  const int b = ButtonIndex(x, y);
  if (b != -1) {
    kButtonActions[b](window);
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
  return false;
}

bool OnKeyPress(GtkWidget* window, guint key) {
  if (key != GDK_KEY_Escape) return false;
  CloseMainWindow(window);
  return true;
}
