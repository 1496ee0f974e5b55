// Everything the program keeps for the whole run, in one list, and the one reset of it that
// every test starts from. The game's objects are defined beside the code that owns them; the
// rest in game/globals.cpp. A front end's pictures are not state but the main window's own:
// loaded at its creation, deleted at its destruction.
#pragma once

#include "game/board.h"       // board: the cells and the gap
#include "game/game_state.h"  // gameState: whether a game runs, its counts, the last name
#include "game/geometry.h"
#include "game/rand_gen.h"      // randGen: the scramble's random source
#include "scores/run_scores.h"  // newEntries: the times this run entered, not yet saved
#include "scores/score_path.h"
#include "scores/score_table.h"  // scoreTable: the ten best times

// The pointer and the keyboard on the main window.
struct InputState {
  // The skin button under the pointer, -1 for none.
  int hoverButton = -1;
  // The move that last chose the pointer's shape, -1 before any.
  int cursorDir = -1;
  // The window follows the pointer from the press that began the drag until the release.
  bool dragging = false;
  // The client point where the drag began.
  Point dragOffset = {0, 0};
  // The node the keyboard's focus is on (game/focus.h), -1 until Tab first moves it.
  int focus = -1;
  // The button a hover change shown as a repaint asked to light, until a paint draws it; -1
  // for none (game/input.h, Repaint).
  int lightOnRepaint = -1;
};
extern InputState inputState;

// The full path of records.dat (UTF-8), or empty when there is no file to keep the times in:
// the executable's folder could not be used, or records.dat was there but could not be read.
extern char scorePath[kScorePathSize];

// Whether the table was already saved for an ending session.
extern bool savedForSessionEnd;

// The desktop session ends under the program, which may then end without its own end: the
// table is saved by `save` (the front end's save at exit), once however often it is told.
void SaveForSessionEnd(void (*save)());

// Puts the board, the random source, the game state, the best times and the run's new
// entries, the input state, the path of records.dat and the session flag back as they are when the
// program starts. What a front end keeps of its platform (the Windows class name and module
// handle) stays: it is the program's, not a game's.
void ResetGlobals();
