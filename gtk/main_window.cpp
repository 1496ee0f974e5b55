// The main window: its creation and the handlers that pass each event on.
#include "gtk/main_window.h"

#include <cmath>

#include "game/game_state.h"
#include "game/input.h"
#include "game/layout.h"
#include "gtk/accessible.h"
#include "gtk/game_window.h"
#include "gtk/input.h"
#include "gtk/skin.h"
#include "gtk/window_ops.h"

namespace {

// Pointer positions come as fractions of a pixel; a pixel is the one the point is in.
int Pixel(double at) { return static_cast<int>(std::floor(at)); }

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
  PaintWindow(cr);
  return TRUE;
}

// A press that no button or tile took starts a drag: the window manager moves the window
// (on a display without one, the toolkit does) once the pointer moves with the button still
// down, from the point pressed. Asked at the press itself, icewm went on moving the window
// with the pointer after a triple click in place, with no button down.
struct PendingDrag {
  bool pressed;
  int rootX, rootY;
};
PendingDrag pendingDrag;

gboolean OnMotion(GtkWidget* window, GdkEventMotion* event, gpointer) {
  if (pendingDrag.pressed && (event->state & GDK_BUTTON1_MASK) && MainWindowOpen()) {
    pendingDrag.pressed = false;
    gtk_window_begin_move_drag(GTK_WINDOW(window), GDK_BUTTON_PRIMARY, pendingDrag.rootX,
                               pendingDrag.rootY, event->time);
  }
  OnPointerMove(window, Pixel(event->x), Pixel(event->y));
  return TRUE;
}

gboolean OnButtonPress(GtkWidget* window, GdkEventButton* event, gpointer) {
  // A double or triple click also arrives as two or three single presses: each is one press.
  if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  pendingDrag.pressed = false;
  if (OnLeftPress(window, Pixel(event->x), Pixel(event->y))) return TRUE;
  pendingDrag = {true, Pixel(event->x_root), Pixel(event->y_root)};
  return TRUE;
}

gboolean OnButtonRelease(GtkWidget*, GdkEventButton* event, gpointer) {
  if (event->button == GDK_BUTTON_PRIMARY) pendingDrag.pressed = false;
  return FALSE;
}

gboolean OnKey(GtkWidget* window, GdkEventKey* event, gpointer) {
  return OnKeyPress(window, event->keyval, event->state);
}

// The window's whole scale factor (the desktop's, and the monitor's it is on) is the arrows':
// they are made again when it changes, and the one shown is put back at the new size. The
// skin's pictures follow it by themselves, drawn through the toolkit's scaled context.
void FollowScale(GtkWidget* window) {
  SetSkinScale(gtk_widget_get_scale_factor(window));
  GdkWindow* surface = gtk_widget_get_window(window);
  if (surface && PointerShape() != -1) gdk_window_set_cursor(surface, PointerFor(PointerShape()));
}

void OnScaleChanged(GtkWidget* window, GParamSpec*, gpointer) { FollowScale(window); }
void OnRealize(GtkWidget* window, gpointer) { FollowScale(window); }

void OnDestroy(GtkWidget* window, gpointer) {
  StopGameTimer(AsGameWindow(window));
  SetMainWindow(nullptr);
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace

GtkWidget* CreateMainWindow() {
  UseNativeFrontEnd();
  GtkWidget* window =
      GTK_WIDGET(g_object_new(MainWindowType(), "type", GTK_WINDOW_TOPLEVEL, nullptr));
  GtkWindow* w = GTK_WINDOW(window);
  gtk_window_set_title(w, kGameTitle);
  gtk_window_set_decorated(w, FALSE);
  gtk_window_set_resizable(w, FALSE);
  gtk_widget_set_size_request(window, kWindowWidth, kWindowHeight);
  gtk_window_set_default_size(w, kWindowWidth, kWindowHeight);
  gtk_window_set_position(w, GTK_WIN_POS_CENTER);
  // The skin covers the whole window: the theme draws nothing under it.
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_widget_add_events(window, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                    GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK);
  g_signal_connect(window, "draw", G_CALLBACK(OnDraw), nullptr);
  g_signal_connect(window, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
  g_signal_connect(window, "button-press-event", G_CALLBACK(OnButtonPress), nullptr);
  g_signal_connect(window, "button-release-event", G_CALLBACK(OnButtonRelease), nullptr);
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(OnDestroy), nullptr);
  g_signal_connect(window, "notify::scale-factor", G_CALLBACK(OnScaleChanged), nullptr);
  g_signal_connect(window, "realize", G_CALLBACK(OnRealize), nullptr);
  SetMainWindow(window);
  MakeAccessibleNodes(window, PressNode);
  return window;
}
