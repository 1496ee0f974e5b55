// The toolkit's theme, which only the dialogs use: the skinned main window draws every pixel
// itself. Reading the theme is a good part of a GTK program's start, so the game starts with
// a bare theme of its own and reads the desktop's when the first dialog needs it.
#pragma once

// Before the toolkit reads its environment, which it does as it parses its options and as it
// starts, so first of all in main: the bare theme, and no probe of the display's OpenGL (the
// game draws with cairo alone). A GTK_THEME or GDK_GL of the player's own is kept.
void HoldBackTheme();
// Puts the desktop's theme (or the player's GTK_THEME) in place, once; for every dialog,
// before it is built.
void LoadTheme();
