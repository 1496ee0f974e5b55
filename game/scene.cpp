// The scene: the whole window and each change, as copies from the skin's pictures and the
// timer text.
#include "game/scene.h"

#include <initializer_list>

#include "game/format.h"
#include "game/focus.h"
#include "game/front_end.h"
#include "game/globals.h"
#include "game/layout.h"

namespace {

// The tile sheet holds the tiles in solved order, a board's row of them to each of its rows.
void DrawTile(Canvas* canvas, int col, int row) {
  const int v = board.At(col, row);
  CopyPicture(canvas, IDB_TILES,
              {kCellPixels * ((v - 1) % kBoardSize), kCellPixels * ((v - 1) / kBoardSize)},
              CellRect(col, row));
}

// A button's image at its place: right - left wide and bottom - top tall.
void DrawButton(Canvas* canvas, int index, bool lit) {
  const ButtonPlace& b = kButtonPlaces[index];
  CopyPicture(canvas, lit ? b.hoverImage : b.normalImage, {0, 0},
              {b.left, b.top, b.right, b.bottom});
}

// The background's own square of the board and the tiles on it while a game runs.
void DrawBoard(Canvas* canvas) {
  const Rect area = {kBoardLeft, kBoardTop, kBoardLeft + kBoardPixels, kBoardTop + kBoardPixels};
  CopyPicture(canvas, IDB_BACKGROUND, {area.left, area.top}, area);
  if (!gameState.running) return;
  for (int col = 0; col < kBoardSize; ++col)
    for (int row = 0; row < kBoardSize; ++row)
      if (board.At(col, row) != 0) DrawTile(canvas, col, row);
}

bool Meet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The focus mark again over what a change drew afresh in `area`.
void MarkFocusIn(Canvas* canvas, const Rect& area) {
  const int focus = FocusedNode();
  if (focus == -1) return;
  const Rect mark = FocusMarkOf(focus);
  if (Meet(mark, area)) InvertFocusMark(canvas, mark, area);
}

}  // namespace

TimerText TimerTextFor(int seconds) {
  TimerText timer = {};
  timer.seconds = seconds;
  timer.format = kTimerFormat;
  timer.box = kTimerRect;
  timer.background = kTimerTextBackground;
  // The format's one "%d" takes the count. kTimerTextSize holds the format and any count.
  FormatText(timer.text, kTimerTextSize, kTimerFormat, {{seconds, 0}}, "");
  return timer;
}

void PaintScene(Canvas* canvas, int litButton) {
  CopyPicture(canvas, IDB_BACKGROUND, {0, 0}, {0, 0, kWindowWidth, kWindowHeight});
  for (int i = 0; i < kButtonCount; ++i) DrawButton(canvas, i, i == litButton);
  if (gameState.running) {
    DrawTimerText(canvas, TimerTextFor(gameState.elapsedSeconds));
    for (int col = 0; col < kBoardSize; ++col)
      for (int row = 0; row < kBoardSize; ++row)
        if (board.At(col, row) != 0) DrawTile(canvas, col, row);
  }
  MarkFocusIn(canvas, {0, 0, kWindowWidth, kWindowHeight});
}

void DrawChange(Canvas* canvas, const SceneChange& change) {
  switch (change.kind) {
    case MoveChange: {
      // The clicked cell, now the gap, shows the background's own square again; the tile that
      // left it is drawn in the old gap's cell.
      const Rect cell = CellRect(change.col, change.row);
      CopyPicture(canvas, IDB_BACKGROUND, {cell.left, cell.top}, cell);
      DrawTile(canvas, change.oldGapCol, change.oldGapRow);
      break;
    }
    case TickChange:
      DrawTimerText(canvas, TimerTextFor(gameState.elapsedSeconds));
      break;
    case HoverChange:
      if (change.from != -1) DrawButton(canvas, change.from, false);
      if (change.to != -1) DrawButton(canvas, change.to, true);
      break;
    case BoardChange:
      break;
    case FocusChange:
      // Each control as it is, the one under the pointer lit.
      for (int node : {change.from, change.to}) {
        if (node == -1) continue;
        const int b = ButtonOfNode(node);
        if (b != -1)
          DrawButton(canvas, b, b == inputState.hoverButton);
        else
          DrawBoard(canvas);
      }
      break;
  }
  for (int i = 0; i < change.areaCount; ++i) MarkFocusIn(canvas, change.areas[i]);
}
