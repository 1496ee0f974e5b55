// The main window: an undecorated 220 x 260 toplevel titled "Zelvo", centred, that the skin
// covers whole, and the handlers of its events.
#pragma once

#include <gtk/gtk.h>

// Makes the main window (not yet shown). Its destruction stops the game's timer and ends the
// main loop.
GtkWidget* CreateMainWindow();
// Closes it, as Esc, the Close button and the window manager's close do.
void CloseMainWindow(GtkWidget* window);
// Whether the main window is still open (a signal or the session may close it while a
// dialog runs).
bool MainWindowOpen();
