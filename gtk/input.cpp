// What the pointer and the keyboard do on the main window.
#include "gtk/input.h"

#include "game/input.h"
#include "gtk/game_window.h"
#include "gtk/skin.h"

namespace {

// The key values of the game's keys: the cursor block's and the keypad's (NumLock off).
constexpr PlatformKey kKeys[] = {
    {GDK_KEY_Escape, KeyEscape, false}, {GDK_KEY_Left, KeyLeft, false},
    {GDK_KEY_Right, KeyRight, false},   {GDK_KEY_Up, KeyUp, false},
    {GDK_KEY_Down, KeyDown, false},     {GDK_KEY_KP_Left, KeyLeft, true},
    {GDK_KEY_KP_Right, KeyRight, true}, {GDK_KEY_KP_Up, KeyUp, true},
    {GDK_KEY_KP_Down, KeyDown, true},
    // Tab and Shift+Tab (the toolkit's Left Tab, Shift held), Space and Enter, F2 and N.
    {GDK_KEY_Tab, KeyTab, false},       {GDK_KEY_ISO_Left_Tab, KeyTab, false},
    {GDK_KEY_space, KeySpace, false},   {GDK_KEY_Return, KeyEnter, false},
    {GDK_KEY_KP_Enter, KeyEnter, true}, {GDK_KEY_F2, KeyF2, false},
    {GDK_KEY_n, KeyN, false},           {GDK_KEY_N, KeyN, false},
};

// The game's modifiers of the toolkit's state: Super, Hyper and Meta are all the system's.
unsigned ModifiersOf(guint state) {
  unsigned m = 0;
  if (state & GDK_SHIFT_MASK) m |= ModShift;
  if (state & GDK_CONTROL_MASK) m |= ModCtrl;
  if (state & GDK_MOD1_MASK) m |= ModAlt;
  if (state & (GDK_SUPER_MASK | GDK_HYPER_MASK | GDK_META_MASK | GDK_MOD4_MASK)) m |= ModMeta;
  return m;
}

}  // namespace

void OnPointerMove(GtkWidget* window, int x, int y) {
  const PointerAnswer answer = PointerMove(AsGameWindow(window), x, y);
  if (!answer.shapeChanged) return;
  GdkWindow* surface = gtk_widget_get_window(window);
  if (surface) gdk_window_set_cursor(surface, PointerFor(answer.shape));
}

bool OnLeftPress(GtkWidget* window, int x, int y) {
  const Answer answer = PointerPress(AsGameWindow(window), x, y);
  if (answer.kind == AnswerTaken) {
    RunAction(AsGameWindow(window), answer.action);
    return true;
  }
  // The window manager moves the window (gtk/main_window.cpp): the game's own drag ends here.
  PointerRelease();
  return false;
}

void PressNode(GtkWidget* window, int node) {
  RunAction(AsGameWindow(window), PressAccessible(AsGameWindow(window), node));
}

bool OnKeyPress(GtkWidget* window, guint key, guint state) {
  GameWindow* game = AsGameWindow(window);
  const Answer answer = KeyPress(game, KeyStrokeOf(key, ModifiersOf(state), kKeys));
  if (answer.kind != AnswerTaken) return false;
  RunAction(game, answer.action);
  return true;
}
