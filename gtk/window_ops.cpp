// The native program's front end (game/front_end.h), filled here and nowhere else: the main
// window's timer (a one-shot GLib timeout on the monotonic clock) and its repaints; each change
// of the scene is a repaint of its areas, and is told to screen readers (gtk/accessible.cpp). The drawing primitives are gtk/skin.cpp's, the two
// end-of-game dialogs gtk/dialogs.cpp's.
#include "gtk/window_ops.h"

#include "game/input.h"
#include "gtk/accessible.h"
#include "gtk/dialogs.h"
#include "gtk/game_window.h"
#include "gtk/skin.h"

namespace {

// The one timer: a one-shot source armed for the next tick, 0 while none is armed.
guint gameTimer;

void StopTimer(GameWindow*) {
  if (gameTimer) g_source_remove(gameTimer);
  gameTimer = 0;
}

gboolean OnTimer(gpointer window) {
  gameTimer = 0;
  TimerFired(AsGameWindow(static_cast<GtkWidget*>(window)));
  return G_SOURCE_REMOVE;
}

void ArmTimer(GameWindow* window, int milliseconds) {
  StopTimer(window);
  gameTimer = g_timeout_add(static_cast<guint>(milliseconds), OnTimer, AsWidget(window));
}

void Repaint(GameWindow* window, const Rect* rect) {
  if (rect)
    RedrawArea(AsWidget(window), *rect);
  else
    gtk_widget_queue_draw(AsWidget(window));
}

void ShowDialog(GameWindow* window, int dialog) { RunDialog(AsWidget(window), dialog); }
void Minimise(GameWindow* window) { gtk_window_iconify(GTK_WINDOW(AsWidget(window))); }
void Close(GameWindow* window) { CloseMainWindow(AsWidget(window)); }

const FrontEnd kNativeFrontEnd = {
    /* monotonicMicroseconds */ g_get_monotonic_time,
    /* armTimer */ ArmTimer,
    /* stopTimer */ StopTimer,
    /* requestRepaint */ Repaint,
    /* drawChange */ nullptr,
    /* paints */ PaintsArea,
    /* copyPicture */ CopySkinPicture,
    /* drawTimerText */ DrawSkinTimerText,
    /* showVictory */ OpenVictory,
    /* showNameEntry */ OpenNameEntry,
    /* showDialog */ ShowDialog,
    /* minimise */ Minimise,
    /* close */ Close,
    /* invertFocusMark */ InvertSkinFocusMark,
    /* tellReaders */ TellNativeReaders,
    /* announce */ AnnounceToReaders,
};

}  // namespace

void UseNativeFrontEnd() { UseFrontEnd(kNativeFrontEnd); }
