// What the pointer and the keyboard do on the main window.
#include "gtk/input.h"

#include "game/game_state.h"
#include "game/input.h"
#include "gtk/dialogs.h"
#include "gtk/game_window.h"
#include "gtk/skin.h"

const ButtonAction kButtonActions[kButtonCount] = {
    /* AboutButton */ [](GtkWidget* window) { RunDialog(window, IDD_ABOUT); },
    /* CloseButton */ [](GtkWidget* window) { CloseMainWindow(window); },
    /* MinimiseButton */ [](GtkWidget* window) { gtk_window_iconify(GTK_WINDOW(window)); },
    /* NewGameButton */ [](GtkWidget* window) { StartGame(AsGameWindow(window)); },
    /* ResultsButton */ [](GtkWidget* window) { RunDialog(window, IDD_RESULTS); },
};

namespace {

// The key values of the game's keys, in GameKey order.
constexpr unsigned kKeyCodes[kGameKeyCount] = {
    0, GDK_KEY_Escape, GDK_KEY_Left, GDK_KEY_Right, GDK_KEY_Up, GDK_KEY_Down};

}  // namespace

void OnPointerMove(GtkWidget* window, int x, int y) {
  const PointerAnswer answer = PointerMove(AsGameWindow(window), x, y);
  if (!answer.shapeChanged) return;
  GdkWindow* surface = gtk_widget_get_window(window);
  if (surface) gdk_window_set_cursor(surface, PointerFor(answer.shape));
}

bool OnLeftPress(GtkWidget* window, int x, int y) {
  const PressAnswer answer = PointerPress(AsGameWindow(window), x, y);
  switch (answer.kind) {
    case PressButton:
      kButtonActions[answer.button](window);
      return true;
    case PressTaken:
      return true;
    case PressDrag:
      break;
  }
  // The window manager moves the window (gtk/main_window.cpp): the game's own drag ends here.
  PointerRelease();
  return false;
}

bool OnKeyPress(GtkWidget* window, guint key) {
  switch (KeyPress(AsGameWindow(window), GameKeyOf(static_cast<unsigned>(key), kKeyCodes))) {
    case KeyClose:
      CloseMainWindow(window);
      return true;
    case KeyTaken:
      return true;
    case KeyIgnored:
      break;
  }
  return false;
}
