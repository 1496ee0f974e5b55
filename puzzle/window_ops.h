// What the game state needs from the main window. The window layer implements these with
// the platform's calls; the tests link a recording stand-in in their place.
#pragma once

// The main window, opaque to the game's logic.
using WindowHandle = void*;

// A client-area rectangle: left and top inside, right and bottom just outside.
struct ClientRect {
  int left, top, right, bottom;
};

// Starts (or restarts) the one-second timer, id 0.
void StartGameTimer(WindowHandle window);
void StopGameTimer(WindowHandle window);
// Asks for a repaint of `rect`, or of the whole client area when it is null, without erasing.
void RequestRepaint(WindowHandle window, const ClientRect* rect);
// Draws the timer text with the current count at once.
void DrawTimerTextNow(WindowHandle window);
// Run the end-of-game dialogs modally; they return when the player closes them.
void RunVictoryDialog(WindowHandle window);
void RunNameDialog(WindowHandle window);
