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
// Tells the readers what a change of the scene renamed (a new game's or its end's every cell),
// and where the focus went.
void TellNativeReaders(GameWindow* window, const SceneChange& change);
// What the game announces, said by the window's polite status line.
void AnnounceToReaders(GameWindow* window, const char* text);
