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

// Fills the button table, each button with its place, its two images and its action from
// `actions` (in ButtonId order), and loads the tile sheet and the background; on window
// creation.
void LoadSkin(const ButtonAction (&actions)[kButtonCount]);
// Deletes every bitmap of the skin; on window destruction.
void FreeSkin();

// The whole window (PaintScene), every button in its normal image.
void PaintWindow(HDC dc);
// A change of the scene (DrawChange), drawn at once through the window's own device context.
void DrawChangeNow(HWND window, const SceneChange& change);
