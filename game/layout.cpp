// Hit testing, cell mapping and dialog centring.
#include "game/layout.h"

int ButtonIndex(int x, int y) {
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonPlace& b = kButtonPlaces[i];
    if (b.left <= x && x <= b.right && b.top <= y && y <= b.bottom) return i;
  }
  return -1;
}

bool CellAt(int x, int y, int* col, int* row) {
  // The bounds are tested before the division, which truncates toward zero: x = 9 would give -1 /
  // 50 = 0 and pass for column 0.
  if (x < kBoardLeft || x >= kBoardLeft + kBoardPixels) return false;
  if (y < kBoardTop || y >= kBoardTop + kBoardPixels) return false;
  *col = (x - kBoardLeft) / kCellPixels;
  *row = (y - kBoardTop) / kCellPixels;
  return true;
}

Rect CellRect(int col, int row) {
  const int left = kBoardLeft + kCellPixels * col, top = kBoardTop + kCellPixels * row;
  return {left, top, left + kCellPixels, top + kCellPixels};
}

Rect ButtonArea(int index) {
  const ButtonPlace& b = kButtonPlaces[index];
  return {b.left, b.top, b.right, b.bottom};
}

Point CenteredOrigin(const Rect& w, const Rect& p) {
  // The owner's two edges summed, less the dialog's size, then halved: a dialog from 0 to 100 on
  // an owner from 100 to 300 goes to (0 + 300 + 100 - 100) / 2 = 150.
  return {(w.left + p.right + p.left - w.right) / 2, (w.top + p.bottom + p.top - w.bottom) / 2};
}
