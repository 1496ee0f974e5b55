// The four modal dialogs: About, the best times, Victory and the name entry.
#pragma once

#include <windows.h>

// Runs dialog `id` (one of the IDD_ numbers) modally, owned by `owner`; returns how it ended.
INT_PTR RunDialog(HWND owner, int id);

// Moves a dialog so that it is centred on its owner, or on the desktop when it has none.
void CenterOnParent(HWND dialog);
