// The keyboard's focus and its mark.
#include "game/focus.h"

#include "game/front_end.h"
#include "game/globals.h"
#include "game/layout.h"

namespace {

// The buttons in reading order, as the button bar shows them from the left.
constexpr int kReadingOrder[kAccessibleButtonCount] = {NewGameButton, ResultsButton, AboutButton,
                                                       MinimiseButton, CloseButton};

// The order Tab moves the focus in: the buttons in reading order, then the board.
constexpr int kFocusOrder[] = {0, 1, 2, 3, 4, kAccessibleBoard};
constexpr int kFocusCount = sizeof kFocusOrder / sizeof kFocusOrder[0];

}  // namespace

int ButtonOfNode(int node) {
  return node >= 0 && node < kAccessibleButtonCount ? kReadingOrder[node] : -1;
}

// The inverse of ButtonOfNode, found by search; -1 for an unknown button.
int AccessibleButtonNode(int button) {
  for (int i = 0; i < kAccessibleButtonCount; ++i)
    if (kReadingOrder[i] == button) return i;
  return -1;
}

// Row by row, unlike Board's storage by columns: column 2, row 1 is node 7 + 4 + 2 = 13.
int AccessibleCellNode(int col, int row) { return kAccessibleFirstCell + row * kBoardSize + col; }

// Whatever is not a button, the timer or the board is taken as a cell unchecked, so callers must
// keep -1 out.
Rect NodeBox(int node) {
  if (ButtonOfNode(node) != -1) return ButtonArea(ButtonOfNode(node));
  if (node == kAccessibleTimer) return kTimerRect;
  if (node == kAccessibleBoard)
    return {kBoardLeft, kBoardTop, kBoardLeft + kBoardPixels, kBoardTop + kBoardPixels};
  const int cell = node - kAccessibleFirstCell;
  return CellRect(cell % kBoardSize, cell / kBoardSize);
}

// A stored focus that is not one of Tab's stops also counts as none.
int FocusedNode() {
  for (int node : kFocusOrder)
    if (node == inputState.focus) return node;
  return -1;
}

void MoveFocus(GameWindow* window, int step) {
  int at = -1;
  for (int i = 0; i < kFocusCount; ++i)
    if (kFocusOrder[i] == inputState.focus) at = i;
  // Adding kFocusCount keeps the remainder from going negative: from position 0, step -1 gives (0
  // - 1 + 6) % 6 = 5, the board.
  const int next =
      at == -1 ? (step > 0 ? 0 : kFocusCount - 1) : (at + step + kFocusCount) % kFocusCount;
  const int from = at == -1 ? -1 : inputState.focus;
  // Stored before the change is shown, so that DescribeAccessible already reports the new focus by
  // then.
  inputState.focus = kFocusOrder[next];
  ShowChange(window, FocusChangeOf(from, inputState.focus));
}

void SetFocus(GameWindow* window, int node) {
  int to = -1;
  for (int n : kFocusOrder)
    if (n == node) to = n;
  const int from = FocusedNode();
  // Setting the focus where it already is shows no change.
  if (to == from) return;
  inputState.focus = to;
  ShowChange(window, FocusChangeOf(from, to));
}

// Builds the change only; inputState.focus is set by the callers.
SceneChange FocusChangeOf(int from, int to) {
  SceneChange change = NoChange(FocusChange);
  change.from = from;
  change.to = to;
  // The controls' whole pictures: the mark is drawn inside them.
  if (from != -1) change.areas[change.areaCount++] = NodeBox(from);
  // When both are the same node, its area is listed once.
  if (to != -1 && to != from) change.areas[change.areaCount++] = NodeBox(to);
  return change;
}

// A box from (0, 0) to (50, 20) gives a mark from (2, 2) to (48, 18).
Rect FocusMarkOf(int node) {
  const Rect r = NodeBox(node);
  return {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}
