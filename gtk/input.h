// What the pointer and the keyboard do on the main window: each is handed to the game, and
// what it answers is done with the window.
#pragma once

#include <gtk/gtk.h>

#include "game/layout.h"

using ButtonAction = void (*)(GtkWidget* window);
// Each button's action, by ButtonId.
extern const ButtonAction kButtonActions[kButtonCount];

// A pointer move to client point (x, y): the highlight and the pointer's shape.
void OnPointerMove(GtkWidget* window, int x, int y);
// A left-button press at client point (x, y); false when no button or tile took it, so that
// it begins a drag of the window.
bool OnLeftPress(GtkWidget* window, int x, int y);
// A key press; true when the key was the game's (Esc, the arrows during a game, F2 and N,
// Tab and Shift+Tab, Space and Enter on a focused control).
bool OnKeyPress(GtkWidget* window, guint key);
// A screen reader's press of node `node` of the game's description (game/accessibility.h).
void PressNode(GtkWidget* window, int node);
