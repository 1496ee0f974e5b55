// What a screen reader reads of the main window, said once for every front end: the five
// buttons, the timer's text, the board as a 4 x 4 grid of cells, each by name, role, place and
// state, in reading order; and the keyboard's focus among them. A front end hands these to its
// platform's readers (ATK, ARIA, MSAA) and passes on what the game announces (Announce,
// game/front_end.h).
#pragma once

#include "game/change.h"
#include "game/focus.h"
#include "game/format.h"
#include "game/geometry.h"

enum AccessibleRole {
  AccessibleButton,  // a skin button: pressing it runs its action
  AccessibleTimer,   // the timer's text, read when asked (it changes every second)
  AccessibleGrid,    // the board: its cells are its children
  AccessibleCell,    // a board cell: a tile, the gap, or empty while no game runs
};

// Big enough for every name and description below.
constexpr int kAccessibleTextSize = kSaidTextSize;

struct AccessibleNode {
  AccessibleRole role;
  char name[kAccessibleTextSize];
  // What a reader says after the name: a button's use, a cell's row and column and the way its
  // tile would slide, the board's keys.
  char description[kAccessibleTextSize];
  // Where it is, in the skin's client pixels.
  Rect box;
  int button;     // a ButtonId, -1 for what is no button
  int col, row;   // a cell's column and row, 0..3; -1 for what is no cell
  bool canSlide;  // a cell whose tile slides into the gap when pressed
  bool focusable;
  bool focused;
};

// Node `node` (0 .. kAccessibleNodeCount - 1) as it is now.
AccessibleNode DescribeAccessible(int node);
// The way a tile slides, as a reader says it, by its MoveDir (0 .. 3).
const char* DirectionWord(int dir);

// The nodes a change of the scene renames: a move's two cells, the timer's text, the two
// controls a focus change marks, and for a new game or its end (BoardChange) the timer, the
// board and every cell; written to `nodes` (room for kAccessibleNodeCount), their count
// returned.
int NodesChangedBy(const SceneChange& change, int* nodes);

