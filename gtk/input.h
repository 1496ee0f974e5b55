// What the pointer and the keyboard do on the main window: each is handed to the game, and
// what it answers is done with the window.
#pragma once

#include <gtk/gtk.h>

#include "game/layout.h"

// A pointer move to client point (x, y): the highlight and the pointer's shape.
void OnPointerMove(GtkWidget* window, int x, int y);
// A left-button press at client point (x, y); false when no button or tile took it, so that
// it begins a drag of the window.
bool OnLeftPress(GtkWidget* window, int x, int y);
// A key press with the toolkit's modifier state; true when the key was the game's (the game's
// table of keys, game/input.h), so that nothing else acts on it.
bool OnKeyPress(GtkWidget* window, guint key, guint state);
// A screen reader's press of node `node` of the game's description (game/accessibility.h).
void PressNode(GtkWidget* window, int node);
