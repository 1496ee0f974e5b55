// The skin: the bitmaps the window is drawn from, and the scene's drawing primitives on a
// device context.
#pragma once

#include <windows.h>

#include "game/layout.h"
#include "game/scene.h"

// A skin button: where it is and its two images.
struct SkinButton {
  // The hit rectangle, every edge inside; the image is right - left wide and bottom - top
  // tall.
  int left, top, right, bottom;
  HBITMAP normal, hover;
};

// The five buttons in ButtonId order, which is also the order of hit testing. They and the
// tile sheet and background below belong to the main window from its creation to its
// destruction.
extern SkinButton skinButtons[kButtonCount];

// The whole factor the window enlarges the skin by, for the DPI of the monitor it is on
// (SkinScaleForDpi): 1 at 96 DPI, where every copy is a plain BitBlt. The window is this many
// times 220 x 260, and its client points are this many times the skin's.
extern int skinScale;

// Sets skinScale, and makes the arrow pointers for it: above 1, each the cursor's picture
// enlarged that many times, hot spot with it.
void SetSkinScale(int scale);
// The pointer for a move code at skinScale: an arrow for each way a tile slides, the system's
// standard arrow for NoMove. At 1 the cursors are loaded from the resources as they are.
HCURSOR ArrowCursor(int dir);
// The screen's DPI (one for every monitor before Windows 8.1), and the DPI of the monitor
// the window is on where the system knows it (Windows 10), else 0.
int ScreenDpi();
int WindowDpi(HWND window);

// Fills the button table, each button with its place and its two images, and loads the tile
// sheet and the background; on window creation.
void LoadSkin();
// Deletes every bitmap of the skin and the enlarged arrows; on window destruction.
void FreeSkin();

// The whole window (Repaint, game/input.h): every button in its normal image, since the
// Windows program draws each hover change at once.
void PaintWindow(HDC dc);
// A change of the scene (DrawChange), drawn at once through the window's own device context.
void DrawChangeNow(HWND window, const SceneChange& change);

// The scene's two drawing primitives on the device context of a paint or a change
// (game/front_end.h).
void CopySkinPicture(Canvas* canvas, int picture, Point from, const Rect& to);
void DrawSkinTimerText(Canvas* canvas, const TimerText& timer);
void InvertSkinFocusMark(Canvas* canvas, const Rect& mark, const Rect& clip);
