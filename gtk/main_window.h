// The main window: an undecorated 220 x 260 toplevel titled "Zelvo", centred, that the skin
// covers whole, and the handlers of its events.
#pragma once

#include <gtk/gtk.h>

// Makes the main window (not yet shown). Its destruction stops the game's timer and ends the
// main loop.
GtkWidget* CreateMainWindow();
