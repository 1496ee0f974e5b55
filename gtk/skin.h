// The skin's pictures, compiled into the program, and the scene's drawing primitives on cairo.
// Drawing is plain copying, pixel for pixel, enlarged by the window's whole scale factor (the
// desktop's, through the toolkit) with each pixel a sharp square: nothing is smoothed.
#pragma once

#include <gtk/gtk.h>

#include "game/front_end.h"
#include "game/geometry.h"

// Reads the pictures and pointers out of the program's resources; false when one is missing
// or damaged (a broken build).
bool LoadSkin();
void FreeSkin();

// The whole window (Repaint, game/input.h): the game chooses the button shown lit. The toolkit
// clips it to what is being repainted; each change of the scene is a repaint of its areas.
void PaintWindow(cairo_t* cr);
// Whether the paint on `canvas` draws all of `rect` (the front end's paints, game/front_end.h).
bool PaintsArea(Canvas* canvas, const Rect& rect);

// The scene's two drawing primitives on the cairo context of a paint (game/front_end.h).
void CopySkinPicture(Canvas* canvas, int picture, Point from, const Rect& to);
void DrawSkinTimerText(Canvas* canvas, const TimerText& timer);
void InvertSkinFocusMark(Canvas* canvas, const Rect& mark, const Rect& clip);

// The pointer for a move code: an arrow for each way a tile slides, the desktop's standard
// pointer for NoMove; at the scale SetSkinScale last set (1 until then).
GdkCursor* PointerFor(int dir);
// Makes the arrows for a window of whole scale factor `scale`: their pictures enlarged that
// many times, the hot spots with them.
void SetSkinScale(int scale);
// The game's icon (the Windows program's), for the dialogs' windows and the About dialog's
// picture.
GdkPixbuf* GameIcon();
// The game's icon enlarged `scale` times, sharp, for a widget of that scale factor; the
// caller frees it.
cairo_surface_t* GameIconAt(int scale);
// The window's icon, a list of the same picture in each of its sizes, read at the first call
// (the game's start sets it on the window once its first frame is drawn).
GList* WindowIcons();

// Asks for a repaint of one rectangle of the window, and no more.
void RedrawArea(GtkWidget* window, const Rect& rect);
