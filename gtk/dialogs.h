// The four dialogs: About, the best times, Victory and the name entry. Each is a modal
// GtkDialog owned by the main window, centred on it, and run to its end as on Windows.
#pragma once

#include <gtk/gtk.h>

// Builds dialog `id` (IDD_ABOUT, IDD_RESULTS, IDD_VICTORY or IDD_NAME) over `owner`, filled
// and not yet run. The best times are a grid of rank, name and time, a row for each entry.
GtkWidget* NewDialog(int id, GtkWidget* owner);
// Runs dialog `id` until the player closes it.
void RunDialog(GtkWidget* owner, int id);

// The name entry's OK with the text typed: false for an empty name, which is refused;
// otherwise the name (at most kNameLength characters) becomes the last name and enters the
// table with the game's time.
constexpr int kNameLength = 29;
bool AcceptName(const char* typed);
