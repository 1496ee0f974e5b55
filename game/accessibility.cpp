// What a screen reader reads of the main window, and the keyboard's focus.
#include "game/accessibility.h"

#include "game/game_state.h"
#include "game/globals.h"
#include "game/layout.h"
#include "game/scene.h"
#include "game/texts.h"

namespace {

// Each button's name and use, in ButtonId order.
struct ButtonWords {
  const char* name;
  const char* help;
};
constexpr ButtonWords kButtonWords[kButtonCount] = {
    {TXT_A11Y_ABOUT, TXT_A11Y_ABOUT_HELP},       {TXT_A11Y_CLOSE, TXT_A11Y_CLOSE_HELP},
    {TXT_A11Y_MINIMISE, TXT_A11Y_MINIMISE_HELP}, {TXT_A11Y_NEW_GAME, TXT_A11Y_NEW_GAME_HELP},
    {TXT_A11Y_RESULTS, TXT_A11Y_RESULTS_HELP},
};

// The way a tile slides, by its MoveDir.
constexpr const char* kDirectionWords[NoMove] = {TXT_A11Y_DOWN, TXT_A11Y_LEFT, TXT_A11Y_UP,
                                                 TXT_A11Y_RIGHT};

// The text is read by FormatText as a format, so it is cut to `size` with its NUL kept; a "%d" in
// it would come out as 0 and a "%s" as nothing.
void Copy(char* out, int size, const char* text) { FormatText(out, size, text, {}, ""); }

// Zeroing leaves name and description as empty strings and the flags false; button, col and row
// then need -1, because 0 is a real value for each.
AccessibleNode Blank(AccessibleRole role) {
  AccessibleNode node = {};
  node.role = role;
  node.button = node.col = node.row = -1;
  return node;
}

// Needs col and row in 0..3, since Board::At checks no range.
AccessibleNode DescribeCell(int col, int row) {
  AccessibleNode node = Blank(AccessibleCell);
  node.col = col;
  node.row = row;
  node.box = CellRect(col, row);
  const int v = board.At(col, row);
  // With no game running this stays NoMove, so no cell is said to slide although the board still
  // holds its numbers.
  const MoveDir d = gameState.running ? board.DirectionFor(col, row) : NoMove;
  if (!gameState.running)
    Copy(node.name, kAccessibleTextSize, TXT_A11Y_NO_TILE);
  else if (v == 0)
    Copy(node.name, kAccessibleTextSize, TXT_A11Y_GAP);
  else
    FormatText(node.name, kAccessibleTextSize, TXT_A11Y_TILE, {v}, "");
  // This also guards the lookup below: kDirectionWords has four entries, so NoMove (4) would index
  // past its end.
  node.canSlide = d != NoMove;
  // Rows and columns are counted from 1 for the player.
  FormatText(node.description, kAccessibleTextSize,
             node.canSlide ? TXT_A11Y_PLACE_SLIDES : TXT_A11Y_PLACE, {row + 1, col + 1},
             node.canSlide ? kDirectionWords[d] : "");
  return node;
}

}  // namespace

const char* DirectionWord(int dir) {
  return dir >= 0 && dir < static_cast<int>(NoMove) ? kDirectionWords[dir] : "";
}

// Sorts the index by range: 0..4 buttons, 5 the timer, 6 the board, 7..22 the cells. The node is
// built from the state at the call, so a caller must ask again after a change.
AccessibleNode DescribeAccessible(int index) {
  if (index >= 0 && index < kAccessibleButtonCount) {
    // The index counts in reading order but kButtonWords is in ButtonId order, hence the
    // conversion.
    const int b = ButtonOfNode(index);
    AccessibleNode node = Blank(AccessibleButton);
    node.button = b;
    node.box = NodeBox(index);
    Copy(node.name, kAccessibleTextSize, kButtonWords[b].name);
    Copy(node.description, kAccessibleTextSize, kButtonWords[b].help);
    node.focusable = true;
    node.focused = inputState.focus == index;
    return node;
  }
  if (index == kAccessibleTimer) {
    AccessibleNode node = Blank(AccessibleTimer);
    node.box = NodeBox(index);
    if (gameState.running)
      Copy(node.name, kAccessibleTextSize, TimerTextFor(gameState.elapsedSeconds).text);
    else
      Copy(node.name, kAccessibleTextSize, TXT_A11Y_NO_GAME);
    return node;
  }
  if (index == kAccessibleBoard) {
    AccessibleNode node = Blank(AccessibleGrid);
    node.box = NodeBox(index);
    Copy(node.name, kAccessibleTextSize, TXT_A11Y_BOARD);
    Copy(node.description, kAccessibleTextSize,
         gameState.running ? TXT_A11Y_BOARD_HELP : TXT_A11Y_NO_GAME);
    node.focusable = true;
    node.focused = inputState.focus == index;
    return node;
  }
  // Cells are numbered row by row: node 13 is cell 6, which is column 2, row 1.
  const int cell = index - kAccessibleFirstCell;
  if (cell >= 0 && cell < kBoardSize * kBoardSize)
    return DescribeCell(cell % kBoardSize, cell / kBoardSize);
  // An index out of range gets an empty node whose button is -1.
  return Blank(AccessibleButton);
}

int NodesChangedBy(const SceneChange& change, int* nodes) {
  switch (change.kind) {
    case MoveChange:
      nodes[0] = AccessibleCellNode(change.col, change.row);
      nodes[1] = AccessibleCellNode(change.oldGapCol, change.oldGapRow);
      return 2;
    case TickChange:
      nodes[0] = kAccessibleTimer;
      return 1;
    // No field of a node depends on the highlight.
    case HoverChange:
      return 0;
    case BoardChange: {
      int n = 0;
      nodes[n++] = kAccessibleTimer;
      nodes[n++] = kAccessibleBoard;
      // With the timer and the board this makes 18 nodes.
      for (int node = kAccessibleFirstCell; node < kAccessibleNodeCount; ++node) nodes[n++] = node;
      return n;
    }
    case FocusChange: {
      int n = 0;
      if (change.from != -1) nodes[n++] = change.from;
      if (change.to != -1) nodes[n++] = change.to;
      return n;
    }
  }
  return 0;
}

