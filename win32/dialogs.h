// The four modal dialogs: About, the best times, Victory and the name entry. Each runs
// owned by the main window and returns when the player closes it.
#pragma once

#include <windows.h>

#include "game/front_end.h"

// Runs dialog `id` (IDD_ABOUT, IDD_RESULTS, IDD_VICTORY or IDD_NAME) modally, owned by
// `owner`, with its own procedure; returns how it ended, IDOK or IDCANCEL. The About and
// Results buttons run theirs with it; the end of a game runs Victory and the name entry
// through OpenVictory and OpenNameEntry.
INT_PTR RunDialog(HWND owner, int id);

// The front end's showVictory and showNameEntry (game/front_end.h): modal, so that the game
// hears of Victory's end as it returns.
void OpenVictory(GameWindow* window);
void OpenNameEntry(GameWindow* window);

// Moves a dialog so that it is centred on its owner, or on the desktop when it has none.
void CenterOnParent(HWND dialog);
