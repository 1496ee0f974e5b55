// The game's window operations on the main window: its timer (a GLib timeout) and its
// repaints. The changes of the scene are shown by gtk/skin.cpp, the two end-of-game dialogs by
// gtk/dialogs.cpp.
#include "game/front_end.h"

#include "game/game_state.h"
#include "gtk/game_window.h"
#include "gtk/skin.h"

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
