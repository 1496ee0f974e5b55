// The native program's entry point: load the best times, open the window, run the main loop,
// save the times.
#include <X11/Xlib.h>
#include <atk-bridge.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <wayland-client.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "game/texts.h"
#include "gtk/best_times.h"
#include "gtk/command_line.h"
#include "gtk/game_window.h"
#include "gtk/main_window.h"
#include "gtk/skin.h"
#include "gtk/theme.h"

namespace {

// A signal to end (a terminal's Ctrl+C, a hang-up, the system's stop) closes the window as
// Esc does, so the table is saved on the way out.
gboolean OnEndSignal(gpointer window) {
  CloseMainWindow(static_cast<GtkWidget*>(window));
  return G_SOURCE_CONTINUE;
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The name the program goes by on the terminal (its usage, its messages) while it reads its
// command line.
constexpr char kProgramName[] = "zelvo";

// The end of the session: the table saved (once), and the game ends there, quietly and
// successfully, since nothing is left to show it on and nothing else to keep.
[[noreturn]] void EndWithSession() {
  SaveBestTimesForSessionEnd();
  std::fflush(nullptr);
  _exit(0);
}

// The X display going away is the desktop session's end: the toolkit would end the process
// at once, with a message and a failure, so the table is saved first and the game ends there.
int OnDisplayLost(Display*) { EndWithSession(); }

// So is the Wayland compositor going away: the toolkit ends the process, with a message of a
// broken connection and a failure, as soon as it reads from the connection it finds closed,
// so a watch on that connection, ahead of the toolkit's own (a higher priority: the main loop
// then looks no further this round), saves the table first and ends the game there.
gboolean OnCompositorLost(gint, GIOCondition, gpointer) { EndWithSession(); }

void WatchDisplay(GdkDisplay* display) {
  if (GDK_IS_X11_DISPLAY(display)) XSetIOErrorHandler(OnDisplayLost);
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return;
  g_unix_fd_add_full(G_PRIORITY_HIGH,
                     wl_display_get_fd(gdk_wayland_display_get_wl_display(display)),
                     static_cast<GIOCondition>(G_IO_HUP | G_IO_ERR), OnCompositorLost, nullptr,
                     nullptr);
}

// A variable's value as the player is told it.
gchar* Described(const char* name) {
  const char* value = g_getenv(name);
  return value && *value ? g_strdup_printf(TXT_VARIABLE_IS, name, value)
                         : g_strdup_printf(TXT_VARIABLE_UNSET, name);
}

// What the player is told when no display can be opened, and which variables name one.
void ReportNoDisplay() {
  if (const char* given = gdk_get_display_arg_name()) {
    std::fprintf(stderr, TXT_NO_DISPLAY_GIVEN, kProgramName, given);
  } else {
    gchar* x = Described("DISPLAY");
    gchar* wayland = Described("WAYLAND_DISPLAY");
    std::fprintf(stderr, TXT_NO_DISPLAY, kProgramName, x, wayland);
    g_free(x);
    g_free(wayland);
  }
  std::fprintf(stderr, TXT_NO_DISPLAY_HINT);
}

// The window's application id (Wayland's app_id, X11's WM_CLASS), the name of the desktop
// entry, by which desktops match the window to its launcher; unless the player named the
// program (--name) or its class (--class) on the command line.
void TakeApplicationId() {
  if (std::strcmp(g_get_prgname(), kProgramName) == 0) g_set_prgname(ZELVO_APP_ID);
  gchar* defaultClass = g_strdup(kProgramName);
  defaultClass[0] = g_ascii_toupper(defaultClass[0]);
  if (std::strcmp(gdk_get_program_class(), defaultClass) == 0) gdk_set_program_class(ZELVO_APP_ID);
  g_free(defaultClass);
}

// The bridge that hands the windows to screen readers (AT-SPI) starts with the toolkit unless
// NO_AT_BRIDGE is set, and its start waits on D-Bus: on a display whose session has no
// accessibility bus yet it has one started (and a session bus, where there is none), which
// takes longer than the rest of the game's start. So the toolkit starts without it, and the
// game starts it once the first frame is on the screen; a NO_AT_BRIDGE of the player's own is
// kept, and no bridge started.
constexpr char kNoBridge[] = "NO_AT_BRIDGE";
bool bridgeHeldBack;

void HoldBackBridge() {
  if (g_getenv(kNoBridge)) return;
  g_setenv(kNoBridge, "1", TRUE);
  bridgeHeldBack = true;
}

// After the toolkit's start: the programs the game might start see the player's environment.
void ReleaseBridgeVariable() {
  if (bridgeHeldBack) g_unsetenv(kNoBridge);
}

// Once the first frame is on the screen: the window's icon in every size the artwork draws
// (reading them takes longer than drawing the window), and the bridge, when it was held back.
gboolean AfterFirstFrame(gpointer window) {
  gdk_display_flush(gdk_display_get_default());
  gtk_window_set_icon_list(GTK_WINDOW(window), WindowIcons());
  if (bridgeHeldBack) atk_bridge_adaptor_init(nullptr, nullptr);
  return G_SOURCE_REMOVE;
}

// The first frame drawn (a hook on the first "draw" of any widget, which the window's own
// handler cannot stop): the rest of the start follows once the main loop has nothing more
// urgent to do.
gboolean OnFirstDraw(GSignalInvocationHint*, guint, const GValue*, gpointer window) {
  g_idle_add_full(G_PRIORITY_LOW, AfterFirstFrame, window, nullptr);
  return FALSE;  // once
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, before the toolkit reads its environment (its options' parse does).
  HoldBackTheme();
  g_set_prgname(kProgramName);
  const int status = ReadCommandLine(&argc, &argv);
  if (status != kStartGame) return status;
  // Before the display is opened: its first window already has the program's class.
  TakeApplicationId();
  HoldBackBridge();
  if (!gtk_init_check(&argc, &argv)) {
    ReportNoDisplay();
    return 1;
  }
  ReleaseBridgeVariable();
  LoadBestTimes();
  WatchDisplay(gdk_display_get_default());
  if (!LoadSkin()) return 1;

  GtkWidget* window = CreateMainWindow();
  for (int s : kEndSignals) g_unix_signal_add(s, OnEndSignal, window);
  g_signal_add_emission_hook(g_signal_lookup("draw", GTK_TYPE_WIDGET), 0, OnFirstDraw, window,
                             nullptr);
  gtk_widget_show(window);
  gtk_main();

  SaveBestTimes();
  FreeSkin();
  return 0;
}
