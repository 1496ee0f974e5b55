// The bare theme until a dialog needs the desktop's (gtk/bare-theme.css, in the program's
// resource bundle where the toolkit looks for its own themes).
#include "gtk/theme.h"

#include <gtk/gtk.h>

namespace {

constexpr char kBareTheme[] = "ZelvoBare";
// The player's own GTK_THEME, put back when the theme is loaded; null when there was none.
gchar* playersTheme;
bool heldBack;

}  // namespace

void HoldBackTheme() {
  g_setenv("GDK_GL", "disable", FALSE);
  playersTheme = g_strdup(g_getenv("GTK_THEME"));
  g_setenv("GTK_THEME", kBareTheme, TRUE);
  heldBack = true;
}

void LoadTheme() {
  if (!heldBack) return;
  heldBack = false;
  if (playersTheme)
    g_setenv("GTK_THEME", playersTheme, TRUE);
  else
    g_unsetenv("GTK_THEME");
  g_free(playersTheme);
  playersTheme = nullptr;
  // The toolkit reads the theme again when its name is said to have changed.
  GtkSettings* settings = gtk_settings_get_default();
  if (settings) g_object_notify(G_OBJECT(settings), "gtk-theme-name");
}
