// The keyboard's focus on the main window: the controls it moves through, each numbered as a
// node of the window's accessible description (game/accessibility.h), and the dotted mark
// that shows where it is.
#pragma once

#include "game/change.h"
#include "game/geometry.h"

// The nodes in reading order, left to right and top to bottom: the five buttons as the button
// bar shows them (New game, Results, About, Minimise, Close), the timer, the board, then its
// sixteen cells row by row.
constexpr int kAccessibleButtonCount = 5;
constexpr int kAccessibleTimer = kAccessibleButtonCount;
constexpr int kAccessibleBoard = kAccessibleTimer + 1;
constexpr int kAccessibleFirstCell = kAccessibleBoard + 1;
constexpr int kAccessibleNodeCount = kAccessibleFirstCell + 16;

// The ButtonId of node `node`, -1 for a node that is no button.
int ButtonOfNode(int node);
// The node of button `button` (a ButtonId), and of cell (col, row).
int AccessibleButtonNode(int button);
int AccessibleCellNode(int col, int row);
// Where node `node` is, in the skin's client pixels.
Rect NodeBox(int node);

// The node the keyboard's focus is on, -1 before Tab first moved it: a button or the board.
int FocusedNode();
// Tab (`step` 1) or Shift+Tab (-1): the focus to the next control or the one before, in
// reading order, the board after the buttons; the first Tab to New game, the first Shift+Tab to
// the board. The change is shown.
void MoveFocus(GameWindow* window, int step);

// The focus put on node `node` by the platform (a page's element given the focus), or taken off
// the game's controls (-1, the platform's focus is elsewhere); any other node is taken as -1.
// The change is shown.
void SetFocus(GameWindow* window, int node);

// The focus moved from node `from` to node `to` (either -1 for none): the two controls are
// drawn again, each with the mark or without it.
SceneChange FocusChangeOf(int from, int to);

// The focus mark: a dotted rectangle two pixels inside the focused button's picture or the
// board, its pixels those of the rectangle's edge whose x + y is even, each inverted, as
// Windows draws one. Shown only once Tab has moved the focus, so a pointer player's pixels never
// change.
Rect FocusMarkOf(int node);
