// What the pointer and the keys do.
#include "game/input.h"

#include "game/accessibility.h"
#include "game/globals.h"
#include "game/layout.h"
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
  RedrawMove(window, gapCol, gapRow, col, row);
  if (solved) {
    FinishGame(window);
    return;
  }
  char said[kSaidTextSize];
  FormatText(said, sizeof said, TXT_A11Y_MOVED, {tile}, DirectionWord(d));
  Announce(window, said);
}

// The cell of the tile an arrow key slides: the gap's neighbour on the side the tile comes
// from (Left slides the tile right of the gap, MoveLeft).
struct KeyMove {
  GameKey key;
  int dCol, dRow;
};
constexpr KeyMove kKeyMoves[] = {
    {KeyLeft, 1, 0},
    {KeyRight, -1, 0},
    {KeyUp, 0, 1},
    {KeyDown, 0, -1},
};

}  // namespace

PressAnswer PointerPress(GameWindow* window, int x, int y) {
  const int b = ButtonIndex(x, y);
  if (b != -1) return {PressButton, b};

  int col, row;
  if (gameState.running && CellAt(x, y, &col, &row)) {
    SlideTile(window, col, row);
    return {PressTaken, -1};
  }

  inputState.dragOffset = {x, y};
  inputState.dragging = true;
  return {PressDrag, -1};
}

void PointerRelease() { inputState.dragging = false; }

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

GameKey GameKeyOf(unsigned code, const unsigned (&codes)[kGameKeyCount]) {
  for (int k = KeyOther + 1; k < kGameKeyCount; ++k)
    if (codes[k] == code && code != 0) return static_cast<GameKey>(k);
  return KeyOther;
}

int PressAccessible(GameWindow* window, int node) {
  const AccessibleNode n = DescribeAccessible(node);
  if (n.role == AccessibleButton) {
    if (n.button != NewGameButton) return n.button;
    StartGame(window);
  } else if (n.role == AccessibleCell && gameState.running) {
    SlideTile(window, n.col, n.row);
  }
  return -1;
}

KeyAnswer KeyPress(GameWindow* window, GameKey key, int* button) {
  switch (key) {
    case KeyEscape:
      return KeyClose;
    case KeyF2:
    case KeyN:
      StartGame(window);
      return KeyTaken;
    case KeyTab:
    case KeyBackTab:
      MoveFocus(window, key == KeyTab ? 1 : -1);
      return KeyTaken;
    case KeySpace:
    case KeyEnter: {
      const int focus = FocusedNode();
      if (focus == -1) return KeyIgnored;
      if (focus == kAccessibleBoard) return KeyTaken;
      const int b = PressAccessible(window, focus);
      if (b == -1) return KeyTaken;
      if (button) *button = b;
      return KeyButton;
    }
    default:
      break;
  }
  for (const KeyMove& m : kKeyMoves) {
    if (m.key != key) continue;
    if (!gameState.running) return KeyIgnored;
    const int col = board.gapCol + m.dCol, row = board.gapRow + m.dRow;
    if (col >= 0 && col < kBoardSize && row >= 0 && row < kBoardSize) SlideTile(window, col, row);
    return KeyTaken;
  }
  return KeyIgnored;
}
