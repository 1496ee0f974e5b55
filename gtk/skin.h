// The skin's pictures, compiled into the program, and every way the window is drawn. Drawing
// is plain copying, pixel for pixel: nothing is scaled or smoothed.
#pragma once

#include <gtk/gtk.h>

#include "puzzle/window_ops.h"

// Reads the pictures and pointers out of the program's resources; false when one is missing
// or damaged (a broken build).
bool LoadSkin();
void FreeSkin();

// The whole window: background, the buttons (the one under the pointer lit), and while a
// game runs the timer text and the tiles. The toolkit clips it to what is being repainted.
void PaintWindow(cairo_t* cr);

// The pointer for a move code: an arrow for each way a tile slides, the desktop's standard
// pointer for NoMove.
GdkCursor* PointerFor(int dir);
// The game's icon (the Windows program's), for the dialogs' windows and the About dialog's
// picture.
GdkPixbuf* GameIcon();
// The window's icon, a list of the same picture in each of its sizes.
GList* WindowIcons();

// Asks for a repaint of the timer strip: the count has changed.
void RedrawTimerText(GtkWidget* window);
// Asks for a repaint of one rectangle of the window, and no more.
void RedrawArea(GtkWidget* window, const Rect& rect);
// A move: the clicked cell, now the gap, and the old gap's cell, which holds the tile.
void RedrawMove(GtkWidget* window, int oldGapCol, int oldGapRow, int col, int row);
// A hover change: the button left and the one entered (-1 for none).
void RedrawHoverChange(GtkWidget* window, int from, int to);
