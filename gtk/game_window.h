// The main window: its widget in the terms of the game's logic (game/front_end.h) and
// back, and whether it is still open.
#pragma once

#include <gtk/gtk.h>

#include "game/front_end.h"

inline GameWindow* AsGameWindow(GtkWidget* window) { return reinterpret_cast<GameWindow*>(window); }
inline GtkWidget* AsWidget(GameWindow* window) { return reinterpret_cast<GtkWidget*>(window); }

// The main window from its creation (gtk/main_window.cpp) to its destruction, when it is
// forgotten (null).
void SetMainWindow(GtkWidget* window);
// Closes it, as Esc, the Close button and the window manager's close do.
void CloseMainWindow(GtkWidget* window);
// Whether the main window is still open (a signal or the session may close it while a
// dialog runs).
bool MainWindowOpen();
