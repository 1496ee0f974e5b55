// What the pointer and the keys do, said once for every front end. A front end hands over
// where the pointer is and what was pressed, released or typed; the game changes its state,
// shows what changed (game/front_end.h), and answers what is left to the front end: a
// button's action, a drag of the window, the pointer's shape. The state it keeps is
// inputState (game/globals.h).
#pragma once

#include "game/change.h"
#include "game/front_end.h"

enum PressKind {
  PressButton,  // a skin button: the front end runs its action (answer.button)
  PressTaken,   // a tile cell took it: a move and its redraw, and the end of a game, or nothing
  PressDrag,    // neither: the window follows the pointer until the release (dragging is set)
};

struct PressAnswer {
  PressKind kind;
  int button;  // a ButtonId for PressButton, else -1
};

// A press of the main button at client point (x, y).
PressAnswer PointerPress(GameWindow* window, int x, int y);
// The release of the main button, and the loss of the pointer to another window: a drag ends.
void PointerRelease();

// What a pointer move asks of the front end: a new pointer shape, the MoveDir of the tile
// under it (NoMove: the system's standard arrow).
struct PointerAnswer {
  bool shapeChanged;
  int shape;
};

// A pointer move to client point (x, y): the highlight (shown as a HoverChange) and the
// pointer's shape.
PointerAnswer PointerMove(GameWindow* window, int x, int y);
// The pointer's shape for client point (x, y), whatever was set before (another window may
// have set its own); it becomes cursorDir.
int PointerShapeAt(int x, int y);

// The keys the game knows, as a front end maps its own codes to them. KeyBackTab is Tab with
// Shift.
enum GameKey {
  KeyOther,
  KeyEscape,
  KeyLeft,
  KeyRight,
  KeyUp,
  KeyDown,
  KeyTab,
  KeyBackTab,
  KeySpace,
  KeyEnter,
  KeyF2,
  KeyN,
  kGameKeyCount
};

// The game's key for a platform's key code, given the platform's codes in GameKey order
// (KeyOther's is never matched, nor is a code of 0: a key the platform has no code for);
// KeyOther for any other code.
GameKey GameKeyOf(unsigned code, const unsigned (&codes)[kGameKeyCount]);

enum KeyAnswer {
  KeyIgnored,  // not the game's: the platform may do with it what it does
  KeyTaken,    // the game did what the key asks (a move, a new game, the focus moved), or
               // nothing where it has nothing to do (an arrow with the gap at the edge)
  KeyClose,    // Esc: the front end closes the window
  KeyButton,   // Space or Enter on a button whose action is the front end's (*button says which)
};

// A key press. An arrow slides the tile next to the gap that can move that way into the gap
// (Left: the tile right of the gap, MoveLeft), as a press on that tile does; nothing when no
// game runs. F2 and N start a new game. Tab and Shift+Tab move the focus through the five
// buttons, in the button bar's order, and the board (game/accessibility.h); Space and Enter
// press the focused button as a click does, New game started here and the others answered
// as KeyButton with their ButtonId in *button.
KeyAnswer KeyPress(GameWindow* window, GameKey key, int* button = nullptr);

// A reader's press of node `node` (game/accessibility.h): a button as a click, a cell's tile
// slid when it can. Answers the ButtonId whose action is the front end's to run, or -1.
int PressAccessible(GameWindow* window, int node);
