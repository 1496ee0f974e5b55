// The skin: the bitmaps the window is drawn from, and the ways it is drawn.
#pragma once

#include <windows.h>

#include "ui/layout.h"

// What a click on a skin button does, given the main window.
using ButtonAction = void (*)(HWND window);

// A skin button: where it is, its two images, and what a click on it does.
struct SkinButton {
  // The hit rectangle, every edge inside; the image is right - left wide and bottom - top
  // tall.
  int left, top, right, bottom;
  HBITMAP normal, hover;
  ButtonAction action;
};

// The five buttons in ButtonId order, which is also the order of hit testing. They and the
// tile sheet and background below belong to the main window from its creation to its
// destruction.
extern SkinButton skinButtons[kButtonCount];

// Fills the button table, each button with its place, its two images and its action from
// `actions` (in ButtonId order), and loads the tile sheet and the background; on window
// creation.
void LoadSkin(const ButtonAction (&actions)[kButtonCount]);
// Deletes every bitmap of the skin; on window destruction.
void FreeSkin();

// The whole window: background, the buttons in their normal images, and during a game the
// timer text and the tiles.
void PaintWindow(HDC dc);
// "Time elapsed - `seconds`" centred in the timer strip.
void DrawTimerText(HDC dc, int seconds);
// After a move: the clicked cell, now the gap, shows the background again, and the tile that
// left it is drawn in the old gap cell.
void RedrawMove(HWND window, int oldGapCol, int oldGapRow, int col, int row);
// The highlight moving from one button to another, drawn now: button `from` back in its
// normal image, button `to` in its highlighted one; either may be -1 for none.
void DrawHoverChange(HWND window, int from, int to);
