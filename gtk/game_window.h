// The main window's widget in the terms of the game's logic (puzzle/window_ops.h), and back.
#pragma once

#include <gtk/gtk.h>

#include "puzzle/window_ops.h"

inline GameWindow* AsGameWindow(GtkWidget* window) {
  return reinterpret_cast<GameWindow*>(window);
}
inline GtkWidget* AsWidget(GameWindow* window) { return reinterpret_cast<GtkWidget*>(window); }
