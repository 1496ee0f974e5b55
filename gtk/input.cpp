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

// The key values of the game's keys, in GameKey order: Shift+Tab is the toolkit's Left Tab.
constexpr unsigned kKeyCodes[kGameKeyCount] = {
    0,           GDK_KEY_Escape,       GDK_KEY_Left,  GDK_KEY_Right,  GDK_KEY_Up, GDK_KEY_Down,
    GDK_KEY_Tab, GDK_KEY_ISO_Left_Tab, GDK_KEY_space, GDK_KEY_Return, GDK_KEY_F2, GDK_KEY_n};

// What the game left to the front end of a press: a button's action.
void RunAction(GtkWidget* window, int button) {
  if (button >= 0 && button < kButtonCount) kButtonActions[button](window);
}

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

void PressNode(GtkWidget* window, int node) {
  RunAction(window, PressAccessible(AsGameWindow(window), node));
}

bool OnKeyPress(GtkWidget* window, guint key) {
  // The keypad's Enter is Enter, and N is N with Caps Lock too.
  if (key == GDK_KEY_KP_Enter) key = GDK_KEY_Return;
  if (key == GDK_KEY_N) key = GDK_KEY_n;
  int button = -1;
  switch (KeyPress(AsGameWindow(window), GameKeyOf(static_cast<unsigned>(key), kKeyCodes),
                   &button)) {
    case KeyClose:
      CloseMainWindow(window);
      return true;
    case KeyButton:
      RunAction(window, button);
      return true;
    case KeyTaken:
      return true;
    case KeyIgnored:
      break;
  }
  return false;
}
