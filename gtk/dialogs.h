// The four dialogs: About, the best times, Victory and the name entry. Each is a modal
// GtkDialog owned by the main window and centred on it, shown without waiting for it: its
// answer comes back through its "response" signal.
#pragma once

#include <gtk/gtk.h>

#include "game/front_end.h"
#include "game/names.h"

// Builds dialog `id` (IDD_ABOUT, IDD_RESULTS, IDD_VICTORY or IDD_NAME) over `owner`, filled
// and not yet run. The best times are a grid of rank, name and time, a row for each entry.
GtkWidget* NewDialog(int id, GtkWidget* owner);
// Shows dialog `id` (IDD_ABOUT or IDD_RESULTS) over `owner`; it closes on any answer.
void RunDialog(GtkWidget* owner, int id);

// The name entry's OK with the text typed (UTF-8), handed to the game in the names' code page
// (EnterName, game/names.h): false when it was refused.
bool AcceptName(const char* typed);

// The front end's showVictory and showNameEntry (game/front_end.h): each opens its dialog and
// returns; Victory's response tells the game it closed.
void OpenVictory(GameWindow* window);
void OpenNameEntry(GameWindow* window);
