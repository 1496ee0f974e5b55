// The main window: its creation and the handlers that pass each event on.
#include "gtk/main_window.h"

#include <cmath>

#include "gtk/game_window.h"
#include "gtk/input.h"
#include "gtk/skin.h"
#include "puzzle/game_state.h"
#include "ui/globals.h"
#include "ui/layout.h"

namespace {

// Pointer positions come as fractions of a pixel; a pixel is the one the point is in.
int Pixel(double at) { return static_cast<int>(std::floor(at)); }

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
  PaintWindow(cr);
  return TRUE;
}

gboolean OnMotion(GtkWidget* window, GdkEventMotion* event, gpointer) {
  OnPointerMove(window, Pixel(event->x), Pixel(event->y));
  return TRUE;
}

gboolean OnButtonPress(GtkWidget* window, GdkEventButton* event, gpointer) {
  // A double or triple click also arrives as two or three single presses: each is one press.
  if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  if (OnLeftPress(window, Pixel(event->x), Pixel(event->y))) return TRUE;
  // The window manager moves the window (on a display without one, the toolkit does).
  if (MainWindowOpen())
    gtk_window_begin_move_drag(GTK_WINDOW(window), event->button, Pixel(event->x_root),
                               Pixel(event->y_root), event->time);
  return TRUE;
}

gboolean OnKey(GtkWidget* window, GdkEventKey* event, gpointer) {
  return OnKeyPress(window, event->keyval);
}

void OnDestroy(GtkWidget* window, gpointer) {
  StopGameTimer(AsGameWindow(window));
  SetMainWindow(nullptr);
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace

GtkWidget* CreateMainWindow() {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* w = GTK_WINDOW(window);
  gtk_window_set_title(w, kGameTitle);
  gtk_window_set_decorated(w, FALSE);
  gtk_window_set_resizable(w, FALSE);
  gtk_widget_set_size_request(window, kWindowWidth, kWindowHeight);
  gtk_window_set_default_size(w, kWindowWidth, kWindowHeight);
  gtk_window_set_position(w, GTK_WIN_POS_CENTER);
  gtk_window_set_icon_list(w, WindowIcons());
  // The skin covers the whole window: the theme draws nothing under it.
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_widget_add_events(window, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                    GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK);
  g_signal_connect(window, "draw", G_CALLBACK(OnDraw), nullptr);
  g_signal_connect(window, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
  g_signal_connect(window, "button-press-event", G_CALLBACK(OnButtonPress), nullptr);
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(OnDestroy), nullptr);
  SetMainWindow(window);
  return window;
}
