// The four modal dialogs: About, the best times, Victory and the name entry. Each runs
// owned by the main window and returns when the player closes it.
#pragma once

#include <windows.h>

#include "game/front_end.h"

// Runs dialog `id` (IDD_ABOUT, IDD_RESULTS, IDD_VICTORY or IDD_NAME) modally, owned by
// `owner`, with its own procedure; returns how it ended, IDOK or IDCANCEL. The About and
// Results buttons run theirs with it; the end of a game runs Victory and the name entry
// through ShowVictory and ShowNameEntry (game/front_end.h), which are defined with it.
INT_PTR RunDialog(HWND owner, int id);

// Moves a dialog so that it is centred on its owner, or on the desktop when it has none.
void CenterOnParent(HWND dialog);
