// The skin's pictures, compiled into the program, and the scene's drawing primitives on cairo.
// Drawing is plain copying, pixel for pixel: nothing is scaled or smoothed.
#pragma once

#include <gtk/gtk.h>

#include "game/geometry.h"

// Reads the pictures and pointers out of the program's resources; false when one is missing
// or damaged (a broken build).
bool LoadSkin();
void FreeSkin();

// The whole window (PaintScene), the button a hover change lit lit. The toolkit clips it to
// what is being repainted; each change of the scene is a repaint of its areas.
void PaintWindow(cairo_t* cr);

// The pointer for a move code: an arrow for each way a tile slides, the desktop's standard
// pointer for NoMove.
GdkCursor* PointerFor(int dir);
// The game's icon (the Windows program's), for the dialogs' windows and the About dialog's
// picture.
GdkPixbuf* GameIcon();
// The window's icon, a list of the same picture in each of its sizes.
GList* WindowIcons();

// Asks for a repaint of one rectangle of the window, and no more.
void RedrawArea(GtkWidget* window, const Rect& rect);
