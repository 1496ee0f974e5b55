// What the pointer and the keys do.
#include "game/input.h"

#include "game/accessibility.h"
#include "game/globals.h"
#include "game/layout.h"
#include "game/scene.h"
#include "resources/resource.h"
#include "game/texts.h"

namespace {

// The move a tile under client point (x, y) would make, NoMove when nothing would slide.
int PointerMoveAt(int x, int y) {
  int col, row;
  if (gameState.running && CellAt(x, y, &col, &row)) return board.DirectionFor(col, row);
  return NoMove;
}

// Slides the tile at (col, row) into the gap, shows it, and finishes the game when that solved
// it; nothing when the tile cannot slide.
void SlideTile(GameWindow* window, int col, int row) {
  const MoveDir d = board.DirectionFor(col, row);
  if (d == NoMove) return;
  const int gapCol = board.gapCol, gapRow = board.gapRow;
  const int tile = board.At(col, row);
  const bool solved = board.Move(d);
  // The window shows it: the clicked cell, now the gap, shows the background again, and the
  // tile that left it is drawn in the old gap's cell.
  ShowChange(window, MoveChangeOf(gapCol, gapRow, col, row));
  if (solved) {
    FinishGame(window);
    return;
  }
  char said[kSaidTextSize];
  FormatText(said, sizeof said, TXT_A11Y_MOVED, {tile}, DirectionWord(d));
  Announce(window, said);
}

// The skin buttons' actions, in ButtonId order. New game's is the game's own (PressButton).
constexpr Action kButtonActions[kButtonCount] = {
    /* AboutButton */ ActionAbout,
    /* CloseButton */ ActionClose,
    /* MinimiseButton */ ActionMinimise,
    /* NewGameButton */ ActionNone,
    /* ResultsButton */ ActionResults,
};

// The one table of keys. A stroke is a binding's when its key is the binding's and it holds
// no modifier the binding does not allow. An arrow slides the gap's neighbour on the side the
// tile comes from (Left slides the tile right of the gap, MoveLeft); Esc presses Close. Alt and
// Meta are never allowed: Alt+arrow and Meta+arrow move or snap windows on the desktops, and
// Alt+Left goes back in a browser's history.
enum KeyCommand { SlidesTile, PressesButton, MovesFocus, PressesFocused };
struct KeyBinding {
  GameKey key;
  unsigned allowed;
  KeyCommand command;
  int dCol, dRow;  // SlidesTile: the tile's cell from the gap; MovesFocus: dCol is the step
  int button;      // PressesButton: its ButtonId
  unsigned needed = 0;  // modifiers the stroke must hold (Shift for Shift+Tab)
};
constexpr unsigned kArrowModifiers = ModShift | ModCtrl | ModKeypad;
constexpr KeyBinding kKeyBindings[] = {
    {KeyLeft, kArrowModifiers, SlidesTile, 1, 0, -1},
    {KeyRight, kArrowModifiers, SlidesTile, -1, 0, -1},
    {KeyUp, kArrowModifiers, SlidesTile, 0, 1, -1},
    {KeyDown, kArrowModifiers, SlidesTile, 0, -1, -1},
    {KeyEscape, ModShift | ModCtrl | ModKeypad, PressesButton, 0, 0, CloseButton},
    {KeyF2, 0, PressesButton, 0, 0, NewGameButton},
    {KeyN, ModShift, PressesButton, 0, 0, NewGameButton},
    {KeyTab, 0, MovesFocus, 1, 0, -1},
    {KeyTab, ModShift, MovesFocus, -1, 0, -1, ModShift},
    {KeySpace, 0, PressesFocused, 0, 0, -1},
    {KeyEnter, ModKeypad, PressesFocused, 0, 0, -1},
};

const KeyBinding* BindingOf(KeyStroke stroke) {
  for (const KeyBinding& b : kKeyBindings)
    if (b.key == stroke.key && (stroke.modifiers & ~(b.allowed | b.needed)) == 0 &&
        (stroke.modifiers & b.needed) == b.needed)
      return &b;
  return nullptr;
}

}  // namespace

void RunAction(GameWindow* window, Action action) {
  const FrontEnd& f = CurrentFrontEnd();
  switch (action) {
    case ActionAbout:
      f.showDialog(window, IDD_ABOUT);
      return;
    case ActionClose:
      f.close(window);
      return;
    case ActionMinimise:
      f.minimise(window);
      return;
    case ActionResults:
      f.showDialog(window, IDD_RESULTS);
      return;
    case ActionNone:
      return;
  }
}

Action PressButton(GameWindow* window, int button) {
  if (button == NewGameButton) StartGame(window);
  return button >= 0 && button < kButtonCount ? kButtonActions[button] : ActionNone;
}

Action PressAccessible(GameWindow* window, int node) {
  const AccessibleNode n = DescribeAccessible(node);
  if (n.role == AccessibleButton) return PressButton(window, n.button);
  if (n.role == AccessibleCell && gameState.running) SlideTile(window, n.col, n.row);
  return ActionNone;
}

Answer PointerPress(GameWindow* window, int x, int y) {
  const int b = ButtonIndex(x, y);
  if (b != -1) return {AnswerTaken, PressButton(window, b)};

  int col, row;
  if (gameState.running && CellAt(x, y, &col, &row)) {
    SlideTile(window, col, row);
    return {AnswerTaken, ActionNone};
  }

  inputState.dragOffset = {x, y};
  inputState.dragging = true;
  return {AnswerDrag, ActionNone};
}

void PointerRelease() { inputState.dragging = false; }

bool Dragging() { return inputState.dragging; }

PointerAnswer PointerMove(GameWindow* window, int x, int y) {
  const int b = ButtonIndex(x, y);
  if (b != inputState.hoverButton) {
    ShowChange(window, HoverChangeOf(inputState.hoverButton, b));
    inputState.hoverButton = b;
  }

  const int d = PointerMoveAt(x, y);
  const PointerAnswer answer = {d != inputState.cursorDir, d};
  inputState.cursorDir = d;
  return answer;
}

int PointerShapeAt(int x, int y) {
  inputState.cursorDir = PointerMoveAt(x, y);
  return inputState.cursorDir;
}

int PointerShape() { return inputState.cursorDir; }

KeyStroke KeyStrokeOf(unsigned code, unsigned modifiers, const PlatformKey* keys, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (keys[i].code == code)
      return {keys[i].key, modifiers | (keys[i].keypad ? unsigned{ModKeypad} : 0u)};
  return {KeyOther, modifiers};
}

Answer KeyPress(GameWindow* window, KeyStroke stroke) {
  const KeyBinding* b = BindingOf(stroke);
  if (!b) return {AnswerIgnored, ActionNone};
  switch (b->command) {
    case PressesButton:
      return {AnswerTaken, PressButton(window, b->button)};
    case MovesFocus:
      MoveFocus(window, b->dCol);
      return {AnswerTaken, ActionNone};
    case PressesFocused: {
      const int focus = FocusedNode();
      if (focus == -1) return {AnswerIgnored, ActionNone};
      if (focus == kAccessibleBoard) return {AnswerTaken, ActionNone};
      return {AnswerTaken, PressAccessible(window, focus)};
    }
    case SlidesTile:
      break;
  }
  if (!gameState.running) return {AnswerIgnored, ActionNone};
  const int col = board.gapCol + b->dCol, row = board.gapRow + b->dRow;
  if (col >= 0 && col < kBoardSize && row >= 0 && row < kBoardSize) SlideTile(window, col, row);
  return {AnswerTaken, ActionNone};
}

void ShowChange(GameWindow* window, const SceneChange& change) {
  const FrontEnd& f = CurrentFrontEnd();
  if (f.drawChange) {
    f.drawChange(window, change);
  } else {
    if (change.kind == HoverChange) inputState.lightOnRepaint = change.to;
    for (int i = 0; i < change.areaCount; ++i) f.requestRepaint(window, &change.areas[i]);
  }
  TellReaders(window, change);
}

int LitButton() {
  return inputState.lightOnRepaint == inputState.hoverButton ? inputState.lightOnRepaint : -1;
}

void Repaint(Canvas* canvas) {
  const int lit = LitButton();
  const int asked = inputState.lightOnRepaint;
  PaintScene(canvas, lit);
  // Once a paint has drawn the button the change asked for, the next paint shows it normal.
  const FrontEnd& f = CurrentFrontEnd();
  if (asked != -1 && (!f.paints || f.paints(canvas, ButtonArea(asked))))
    inputState.lightOnRepaint = -1;
}
