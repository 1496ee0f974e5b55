// What the pointer, the keys and the timer do, said once for every front end. A front end
// hands over where the pointer is, what was pressed, released or typed, and that its timer
// fired; the game changes its state, shows what changed (game/front_end.h), and answers what
// is left to the front end: the action of a button to run, a drag of the window, the
// pointer's shape. The state it keeps is inputState (game/globals.h), which no front end
// names.
#pragma once

#include <cstddef>

#include "game/change.h"
#include "game/front_end.h"

// What is left to do after a press or a key; the front end hands it to RunAction. New game is
// no front end's: the game starts it itself.
enum Action {
  ActionNone,      // nothing left to do
  ActionAbout,     // open the About dialog
  ActionClose,     // close the main window, which ends the run
  ActionMinimise,  // minimise the main window
  ActionResults,   // open the Results dialog
};

enum AnswerKind {
  AnswerIgnored,  // not the game's: the platform may do with it what it does
  AnswerTaken,    // the game's: nothing of the platform's happens with it; `action` to run
  AnswerDrag,     // a press no button or tile took: the window follows the pointer until the
                  // release (dragging is set)
};

struct Answer {
  AnswerKind kind;
  Action action;
};

// Runs `action` through the front end's operations (game/front_end.h): About and Results open
// their dialogs, Minimise and Close act on the window.
void RunAction(GameWindow* window, Action action);

// A press of skin button `button` (a ButtonId): New game is started at once, every other
// button answers its action. The one table of the buttons' actions is the game's.
Action PressButton(GameWindow* window, int button);

// A press of the main button at client point (x, y): a button's (taken, with its action), a
// tile cell's (taken: a move and its redraw, and the end of a game, or nothing), or else a
// drag. A front end hands over no other button: a right or middle press does nothing.
Answer PointerPress(GameWindow* window, int x, int y);
// The release of the main button, and the loss of the pointer to another window: a drag ends.
void PointerRelease();
// Whether a drag of the window is under way (from PointerPress's AnswerDrag to the release).
bool Dragging();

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
// have set its own); it becomes the shape shown.
int PointerShapeAt(int x, int y);
// The pointer's shape last answered, -1 before any.
int PointerShape();

// --- keys ---------------------------------------------------------------------------------

// The keys the game knows, as a front end maps its own codes to them (PlatformKey).
enum GameKey {
  KeyOther,
  KeyEscape,
  KeyLeft,
  KeyRight,
  KeyUp,
  KeyDown,
  KeyTab,
  KeySpace,
  KeyEnter,
  KeyF2,
  KeyN,
  kGameKeyCount
};

// The modifiers held with a key, and where it came from, as bits.
enum KeyModifier : unsigned {
  ModShift = 1u << 0,
  ModCtrl = 1u << 1,
  ModAlt = 1u << 2,
  ModMeta = 1u << 3,    // the Super, Windows or Command key
  ModKeypad = 1u << 4,  // the key is the numeric keypad's (an arrow with NumLock off)
};

// A key as the game takes it: which, and with what.
struct KeyStroke {
  GameKey key;
  unsigned modifiers;
};

// A front end's key code for one of the game's keys; `keypad` for the numeric keypad's.
struct PlatformKey {
  unsigned code;
  GameKey key;
  bool keypad;
};

// The stroke for a platform's key code held with `modifiers`, given the front end's list of
// codes; KeyOther for a code not in the list.
KeyStroke KeyStrokeOf(unsigned code, unsigned modifiers, const PlatformKey* keys, size_t count);
template <size_t N>
KeyStroke KeyStrokeOf(unsigned code, unsigned modifiers, const PlatformKey (&keys)[N]) {
  return KeyStrokeOf(code, modifiers, keys, N);
}

// A key press, by the game's one table of keys (game/input.cpp): an arrow, alone, with Shift
// or Ctrl, or the keypad's, slides the tile next to the gap that can move that way into the
// gap (Left: the tile right of the gap, MoveLeft), as a press on that tile does, and is taken
// during a game (nothing when no game runs); Esc, alone or with Shift or Ctrl, is the Close
// button's. F2 and N, alone, start a new game, as Windows games do. Tab moves the keyboard's
// focus through the five buttons in the button bar's order and the board (game/focus.h),
// Shift+Tab back; Space and Enter (the keypad's too) press the focused button as a click does,
// and are taken on the board, where the arrows play; with no focus they are not the game's. A
// key with Alt or Meta is the system's: never taken. A front end lets the platform act on a
// key only when the answer is AnswerIgnored.
Answer KeyPress(GameWindow* window, KeyStroke stroke);

// A screen reader's press of node `node` (game/accessibility.h), its default action: a button
// as a click on it, a cell's tile slid into the gap when it can. Answers the action left to
// the front end.
Action PressAccessible(GameWindow* window, int node);

// --- the timer and the repaint ----------------------------------------------------------------

// The front end's timer fired: with a monotonic clock, every tick due since the game's start
// on whole periods of it, and the one timeout armed for the next; without, one tick.
void TimerFired(GameWindow* window);

// Paints the whole window on `canvas` (PaintScene, game/scene.h), the front end's paint, a
// restore's included. Every button shows normal but the one a hover change shown as a repaint
// asked to light, while the pointer is still on it: the repaint the game did not ask for
// (the window restored, a dialog moved off it) shows it normal, and it is lit again only when
// the pointer leaves it and comes back, as in the Windows program, which lights a button
// only by drawing the change at once.
void Repaint(Canvas* canvas);
// The button Repaint shows lit now, -1 for none.
int LitButton();
