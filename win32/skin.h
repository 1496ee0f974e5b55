// The skin: the bitmaps the window is drawn from, and the scene's drawing primitives on a
// device context.
#pragma once

#include <windows.h>

#include "game/layout.h"
#include "game/scene.h"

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

// Fills the button table, each button with its place, its two images and its action from
// `actions` (in ButtonId order), and loads the tile sheet and the background; on window
// creation.
void LoadSkin(const ButtonAction (&actions)[kButtonCount]);
// Deletes every bitmap of the skin and the enlarged arrows; on window destruction.
void FreeSkin();

// The whole window (PaintScene), every button in its normal image.
void PaintWindow(HDC dc);
// A change of the scene (DrawChange), drawn at once through the window's own device context.
void DrawChangeNow(HWND window, const SceneChange& change);
