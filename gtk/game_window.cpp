// The main window's widget for the whole run, and its closing.
#include "gtk/game_window.h"

namespace {
GtkWidget* mainWindow;
}  // namespace

void SetMainWindow(GtkWidget* window) { mainWindow = window; }

void CloseMainWindow(GtkWidget* window) {
  if (window && window == mainWindow) gtk_widget_destroy(window);
}

bool MainWindowOpen() { return mainWindow != nullptr; }
