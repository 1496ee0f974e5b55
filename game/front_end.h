// What a front end supplies to the game: the main window's timer and repaints, the two drawing
// primitives of the scene, and the end-of-game dialogs, opened without waiting for them. The
// Windows program (win32/) and the native one (gtk/) implement these with their platform's
// calls; the tests link a recording stand-in in their place.
#pragma once

#include "game/geometry.h"

// The main window as the game sees it: a type of its own that is never defined, so that no
// other pointer can be passed for it. Each front end converts its window to it.
struct GameWindow;
// What game/scene.h says of the scene: a front end's canvas, a change, the timer text.
struct Canvas;
struct SceneChange;
struct TimerText;

// Starts (or restarts) the game's one timer, which calls Tick every `milliseconds`.
void StartGameTimer(GameWindow* window, int milliseconds);
void StopGameTimer(GameWindow* window);
// Asks for a repaint of `rect`, or of the whole window when it is null, without erasing; the
// repaint draws the scene (PaintScene, game/scene.h).
void RequestRepaint(GameWindow* window, const Rect* rect);
// Shows a change of the scene: drawn at once through DrawChange, or as a repaint of its areas,
// whichever is the platform's way.
void ShowChange(GameWindow* window, const SceneChange& change);

// The drawing primitives, on the canvas the front end handed to PaintScene or DrawChange:
// copies picture `picture` (a resource number of game/picture_list.h) from (from.x, from.y) to
// `to`, pixel for pixel, the size of `to`.
void CopyPicture(Canvas* canvas, int picture, Point from, const Rect& to);
// Draws the timer text, black, centred in its box on a box of its background colour just
// large enough for it.
void DrawTimerText(Canvas* canvas, const TimerText& timer);
// Inverts the pixels of the focus mark `mark` (game/accessibility.h: those of its one-pixel
// edge whose x + y is even) that lie inside `clip`.
void InvertFocusMark(Canvas* canvas, const Rect& mark, const Rect& clip);

// Hands a screen reader what the game says of a change that is not a control's own: a new
// game, a move, the win, a top ten result (game/texts.h). A reader says it when it is idle,
// after what it is saying.
void Announce(GameWindow* window, const char* text);

// Opens the Victory dialog over the window and returns; its closing calls VictoryClosed
// (game/game_state.h).
void ShowVictory(GameWindow* window);
// Opens the name entry over the window, filled with gameState.lastName, and returns. Its OK
// hands the name typed to EnterName (game/names.h), whose answer says whether it closes.
void ShowNameEntry(GameWindow* window);
