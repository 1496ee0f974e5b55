// What a front end supplies to the game, all in one struct: the main window's one timer, its
// repaints and the changes it shows, the two drawing primitives of the scene, and the
// end-of-game dialogs, opened without waiting for them. Each front end (win32/, gtk/, web/, and
// the tests' recording one) fills one FrontEnd in one place and hands it to UseFrontEnd before
// the game starts; the game calls nothing else of it. What the front end calls of the game is
// game/input.h (the pointer, the keys, the timer's firing, the repaint) and game/run.h (the
// table, the names, the rows).
#pragma once

#include <cstdint>

#include "game/geometry.h"

// The main window as the game sees it: a type of its own that is never defined, so that no
// other pointer can be passed for it. Each front end converts its window to it.
struct GameWindow;
// What game/scene.h says of the scene: a front end's canvas, a change, the timer text.
struct Canvas;
struct SceneChange;
struct TimerText;

struct FrontEnd {
  // --- the timer ---
  // The platform's monotonic clock, in microseconds. With it the game arms one timeout at a
  // time and, each time it fires (TimerFired, game/input.h), gives every tick that came due
  // and arms the next. Null for a timer that repeats by itself, one tick at each firing (the
  // Windows program's SetTimer, whose WM_TIMER the game has always counted).
  int64_t (*monotonicMicroseconds)();
  // Arms the game's one timer to fire in `milliseconds` (repeating every `milliseconds` when
  // there is no monotonic clock above), replacing any armed before.
  void (*armTimer)(GameWindow* window, int milliseconds);
  void (*stopTimer)(GameWindow* window);

  // --- the window ---
  // Asks for a repaint of `rect`, or of the whole window when it is null, without erasing; the
  // repaint draws the scene (Repaint, game/input.h).
  void (*requestRepaint)(GameWindow* window, const Rect* rect);
  // Draws a change of the scene at once: the front end opens its canvas on the window and
  // calls DrawChange (game/scene.h) on it. Null for a front end that shows each change as a
  // repaint of its areas, which the game then asks for.
  void (*drawChange)(GameWindow* window, const SceneChange& change);
  // Whether a paint on `canvas` draws all of `rect` (the platform clips a paint to what is
  // being repainted). Null: every paint draws the whole window.
  bool (*paints)(Canvas* canvas, const Rect& rect);

  // --- drawing, on the canvas the front end handed to Repaint or DrawChange ---
  // Copies picture `picture` (a resource number of game/picture_list.h) from (from.x, from.y)
  // to `to`, pixel for pixel, the size of `to`.
  void (*copyPicture)(Canvas* canvas, int picture, Point from, const Rect& to);
  // Draws the timer text, black, centred in its box on a box of its background colour just
  // large enough for it.
  void (*drawTimerText)(Canvas* canvas, const TimerText& timer);

  // --- dialogs ---
  // Opens the Victory dialog over the window and returns; its closing calls VictoryClosed
  // (game/game_state.h).
  void (*showVictory)(GameWindow* window);
  // Opens the name entry over the window, filled with the last name (game/run.h), and
  // returns. Its OK hands the name typed to EnterName (game/names.h), whose answer says
  // whether it closes.
  void (*showNameEntry)(GameWindow* window);

  // --- the actions of a press or a key (RunAction, game/input.h) ---
  // Opens dialog `dialog` (IDD_ABOUT or IDD_RESULTS, resources/resource.h) over the window.
  void (*showDialog)(GameWindow* window, int dialog);
  void (*minimise)(GameWindow* window);
  // Closes the main window, which ends the run.
  void (*close)(GameWindow* window);
  // --- screen readers and the keyboard's focus (game/accessibility.h, game/focus.h) ---
  // Inverts the pixels of the focus mark `mark` (those of its one-pixel edge whose x + y is
  // even) that lie inside `clip`, on the canvas of a paint or a change.
  void (*invertFocusMark)(Canvas* canvas, const Rect& mark, const Rect& clip);
  // Tells the platform's readers what a change renamed (NodesChangedBy) and where the focus
  // went; a BoardChange renames every cell, the board and the timer. Null: no reader is told.
  void (*tellReaders)(GameWindow* window, const SceneChange& change);
  // Hands a reader what the game says of a change that is not a control's own: a new game, a
  // move, the win, a top ten place (game/texts.h). A reader says it when it is idle, after what
  // it is saying. Null: nothing is said.
  void (*announce)(GameWindow* window, const char* text);
};

// The front end the game calls from now on; `frontEnd` lives as long as the program.
void UseFrontEnd(const FrontEnd& frontEnd);
// The front end in use (for the game's own files).
const FrontEnd& CurrentFrontEnd();

// The game's calls of the front end, through the struct in use.
void StartGameTimer(GameWindow* window);
void StopGameTimer(GameWindow* window);
void RequestRepaint(GameWindow* window, const Rect* rect);
// Shows a change of the scene: drawn at once, or as a repaint of its areas, whichever the
// front end does; a hover change shown as a repaint leaves its button to be lit by that
// repaint (Repaint, game/input.h).
void ShowChange(GameWindow* window, const SceneChange& change);
void CopyPicture(Canvas* canvas, int picture, Point from, const Rect& to);
void DrawTimerText(Canvas* canvas, const TimerText& timer);
void ShowVictory(GameWindow* window);
void ShowNameEntry(GameWindow* window);
void InvertFocusMark(Canvas* canvas, const Rect& mark, const Rect& clip);
void TellReaders(GameWindow* window, const SceneChange& change);
void Announce(GameWindow* window, const char* text);
