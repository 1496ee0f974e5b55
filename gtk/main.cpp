// The native program's entry point: load the best times, open the window, run the main loop,
// save the times.
#include <X11/Xlib.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <wayland-client.h>

#include <csignal>

#include "gtk/best_times.h"
#include "gtk/command_line.h"
#include "gtk/game_window.h"
#include "gtk/main_window.h"
#include "gtk/skin.h"

namespace {

// A signal to end (a terminal's Ctrl+C, a hang-up, the system's stop) closes the window as
// Esc does, so the table is saved on the way out.
gboolean OnEndSignal(gpointer window) {
  CloseMainWindow(static_cast<GtkWidget*>(window));
  return G_SOURCE_CONTINUE;
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The X display going away is the desktop session's end: the toolkit would end the process
// at once, so the table is saved first (once), and then Xlib ends the process.
int OnDisplayLost(Display*) {
  SaveBestTimesForSessionEnd();
  return 0;
}

// So is the Wayland compositor going away: the toolkit ends the process as soon as it reads
// from the connection it finds closed, so a watch on that connection, ahead of the toolkit's
// own (a higher priority: the main loop then looks no further this round), saves the table
// first, and the toolkit ends the process after it.
gboolean OnCompositorLost(gint, GIOCondition, gpointer) {
  SaveBestTimesForSessionEnd();
  return G_SOURCE_REMOVE;
}

void WatchDisplay(GdkDisplay* display) {
  if (GDK_IS_X11_DISPLAY(display)) XSetIOErrorHandler(OnDisplayLost);
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return;
  g_unix_fd_add_full(G_PRIORITY_HIGH,
                     wl_display_get_fd(gdk_wayland_display_get_wl_display(display)),
                     static_cast<GIOCondition>(G_IO_HUP | G_IO_ERR), OnCompositorLost, nullptr,
                     nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // The skin is drawn pixel for pixel: one screen pixel for each of the pictures'.
  g_setenv("GDK_SCALE", "1", TRUE);
  g_set_prgname("zelvo");
  const int status = ReadCommandLine(&argc, &argv);
  if (status != kStartGame) return status;
  gtk_init(&argc, &argv);
  LoadBestTimes();
  WatchDisplay(gdk_display_get_default());
  if (!LoadSkin()) return 1;

  GtkWidget* window = CreateMainWindow();
  for (int s : kEndSignals) g_unix_signal_add(s, OnEndSignal, window);
  gtk_widget_show(window);
  gtk_main();

  SaveBestTimes();
  FreeSkin();
  return 0;
}
