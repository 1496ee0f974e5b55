// The game's window operations on the main window: its timer (a GLib timeout) and its
// repaints. The changes of the scene are shown by gtk/skin.cpp, the two end-of-game dialogs by
// gtk/dialogs.cpp.
#include "game/front_end.h"

#include "game/game_state.h"
#include "game/tick_clock.h"
#include "gtk/accessible.h"
#include "gtk/game_window.h"
#include "gtk/skin.h"

namespace {

// The one timer: a one-shot source armed for the next tick, 0 while none runs. Its ticks are
// due on whole periods from its start on the monotonic clock, so a late firing (the main
// loop was busy) delays no tick after it.
guint gameTimer;
gint64 timerStart, timerPeriod, ticksGiven;

gboolean OnTimer(gpointer window);

void ArmTimer(GtkWidget* window, gint64 delay) {
  // Rounded up: the source fires at the tick or after it, never before.
  gameTimer = g_timeout_add(static_cast<guint>((delay + 999) / 1000), OnTimer, window);
}

gboolean OnTimer(gpointer window) {
  const TickSchedule s = ScheduleAt(timerStart, g_get_monotonic_time(), timerPeriod);
  // A firing more than a period late brings every tick that came due: the count is the
  // seconds played.
  for (; ticksGiven < s.due; ++ticksGiven) Tick(AsGameWindow(static_cast<GtkWidget*>(window)));
  ArmTimer(static_cast<GtkWidget*>(window), s.delay);
  return G_SOURCE_REMOVE;
}

}  // namespace

void StartGameTimer(GameWindow* window, int milliseconds) {
  StopGameTimer(window);
  timerStart = g_get_monotonic_time();
  timerPeriod = gint64{milliseconds} * 1000;
  ticksGiven = 0;
  ArmTimer(AsWidget(window), timerPeriod);
}

void StopGameTimer(GameWindow*) {
  if (gameTimer) g_source_remove(gameTimer);
  gameTimer = 0;
}

void RequestRepaint(GameWindow* window, const Rect* rect) {
  // Only a new game and its end repaint the board.
  TellBoardChanged();
  if (rect)
    RedrawArea(AsWidget(window), *rect);
  else
    gtk_widget_queue_draw(AsWidget(window));
}
