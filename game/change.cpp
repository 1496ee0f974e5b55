// The changes of the scene and the areas each covers.
#include "game/change.h"

#include "game/layout.h"

// from and to start at -1 because 0 is a valid button and node; the zeroed areaCount lets callers
// append areas.
SceneChange NoChange(ChangeKind kind) {
  SceneChange change = {};
  change.kind = kind;
  change.from = change.to = -1;
  return change;
}

// The clicked cell's area comes first, then the old gap's; the two cells are passed in the
// opposite order.
SceneChange MoveChangeOf(int oldGapCol, int oldGapRow, int col, int row) {
  SceneChange change = NoChange(MoveChange);
  change.oldGapCol = oldGapCol;
  change.oldGapRow = oldGapRow;
  change.col = col;
  change.row = row;
  change.areas[change.areaCount++] = CellRect(col, row);
  change.areas[change.areaCount++] = CellRect(oldGapCol, oldGapRow);
  return change;
}

SceneChange BoardChangeOf() { return NoChange(BoardChange); }

SceneChange TickChangeOf() {
  SceneChange change = NoChange(TickChange);
  change.areas[change.areaCount++] = kTimerRect;
  return change;
}

// A side that is -1 adds no area, so entering a button from nowhere covers just that one.
SceneChange HoverChangeOf(int from, int to) {
  SceneChange change = NoChange(HoverChange);
  change.from = from;
  change.to = to;
  if (from != -1) change.areas[change.areaCount++] = ButtonArea(from);
  if (to != -1) change.areas[change.areaCount++] = ButtonArea(to);
  return change;
}

