// What the game state needs from the main window. The window layer implements these with
// the platform's calls; the tests link a recording stand-in in their place.
#pragma once

// The main window as the game's logic sees it: a type of its own that is never defined, so
// that no other pointer can be passed for it. The window layer converts its handle to it.
struct GameWindow;

// A rectangle of pixels: left and top inside, right and bottom just outside, as the
// platform's RECT.
struct Rect {
  int left, top, right, bottom;
};

// A point in pixels, x to the right and y downwards.
struct Point {
  int x, y;
};

// Starts (or restarts) the game's one timer, ticking every `milliseconds`.
void StartGameTimer(GameWindow* window, int milliseconds);
void StopGameTimer(GameWindow* window);
// Asks for a repaint of `rect`, or of the whole client area when it is null, without erasing.
void RequestRepaint(GameWindow* window, const Rect* rect);
// Draws the timer text with `seconds` at once.
void DrawTimerTextNow(GameWindow* window, int seconds);
// Run the end-of-game dialogs modally; they return when the player closes them.
void RunVictoryDialog(GameWindow* window);
void RunNameDialog(GameWindow* window);
