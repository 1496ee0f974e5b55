// The game state's window operations on the main window: its timer and its repaints. The two
// end-of-game dialogs are run by gtk/dialogs.cpp.
#include "puzzle/window_ops.h"

#include "gtk/game_window.h"
#include "gtk/skin.h"
#include "puzzle/game_state.h"

namespace {

// The one timer's source, 0 while none runs.
guint gameTimer;

gboolean OnTimer(gpointer window) {
  Tick(AsGameWindow(static_cast<GtkWidget*>(window)));
  return G_SOURCE_CONTINUE;
}

}  // namespace

void StartGameTimer(GameWindow* window, int milliseconds) {
  StopGameTimer(window);
  gameTimer = g_timeout_add(static_cast<guint>(milliseconds), OnTimer, AsWidget(window));
}

void StopGameTimer(GameWindow*) {
  if (gameTimer) g_source_remove(gameTimer);
  gameTimer = 0;
}

void RequestRepaint(GameWindow* window, const Rect* rect) {
  if (rect)
    RedrawArea(AsWidget(window), *rect);
  else
    gtk_widget_queue_draw(AsWidget(window));
}

// The repaint this asks for draws the count the game state holds, which is the `seconds` it
// was handed, as a full paint does.
void DrawTimerTextNow(GameWindow* window, int /*seconds*/) { RedrawTimerText(AsWidget(window)); }
