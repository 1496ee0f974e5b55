// The yardstick of the native game's start-up: the least a GTK 3 program does to show a
// picture, a window of 220 x 260 painting one cairo surface (a pattern of squares, so that the
// first frame is told from the empty window), with no probe of the display's OpenGL, as the
// game has none (the desktop's theme it reads, as any GTK program does).
// tools/bench/native_vs_fifteen.py starts it side by side with the game.
#include <gtk/gtk.h>

namespace {

constexpr int kWidth = 220, kHeight = 260;
cairo_surface_t* picture;

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  g_setenv("GDK_GL", "disable", FALSE);
  gtk_init(&argc, &argv);
  picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(picture);
  for (int y = 0; y < kHeight; y += 10)
    for (int x = 0; x < kWidth; x += 10) {
      const double shade = ((x + y) / 10 % 2) ? 0.8 : 0.3;
      cairo_set_source_rgb(cr, shade, shade * 0.7, 0.2);
      cairo_rectangle(cr, x, y, 10, 10);
      cairo_fill(cr);
    }
  cairo_destroy(cr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), kWidth, kHeight);
  gtk_widget_set_app_paintable(window, TRUE);
  g_signal_connect(window, "draw", G_CALLBACK(OnDraw), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show(window);
  gtk_main();
  cairo_surface_destroy(picture);
  return 0;
}
