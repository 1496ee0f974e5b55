// The skin: the bitmaps the window is drawn from, and the ways it is drawn.
#pragma once

#include <windows.h>

#include "ui/layout.h"

// A skin button: where it is, its two images, and what a click on it does.
struct SkinButton {
  int left, top, right, bottom;
  HBITMAP normal, hover;
  void (*action)(HWND window);
};

extern SkinButton skinButtons[kButtonCount];

// Loads every bitmap of the skin; on window creation.
void LoadSkin();
// Deletes them; on window destruction.
void FreeSkin();

// The whole window: background, the buttons in their normal images, and during a game the
// timer text and the tiles.
void PaintWindow(HDC dc);
// "Time elapsed - N" centred in the timer strip.
void DrawTimerText(HDC dc);
// After a move: the clicked cell, now the gap, shows the background again, and the tile that
// left it is drawn in the old gap cell.
void RedrawMove(HWND window, int oldGapCol, int oldGapRow, int col, int row);
// The highlight moving from one button to another, drawn now: button `from` back in its
// normal image, button `to` in its highlighted one; either may be -1 for none.
void DrawHoverChange(HWND window, int from, int to);
