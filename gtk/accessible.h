// The main window as screen readers see it: ATK objects for the game's accessible description
// (game/accessibility.h) under the window's own, told of each change.
#pragma once

#include <gtk/gtk.h>

#include "game/change.h"

// The main window's type: a toolkit window whose accessible object has the game's nodes as its
// children.
GType MainWindowType();
// What a reader's press of node `node` does on the main window (gtk/input.h's PressNode).
using NodePress = void (*)(GtkWidget* window, int node);
// Makes the nodes of the main window `window` (of MainWindowType), forgotten when it is
// destroyed; a reader's press of one is handed to `press`.
void MakeAccessibleNodes(GtkWidget* window, NodePress press);
// Tells the readers what a change of the scene renamed, and where the focus went.
void TellChange(const SceneChange& change);
// A new game or its end: every cell, the board and the timer may have changed.
void TellBoardChanged();
// The focus moved among the buttons and the board.
void TellFocus();
