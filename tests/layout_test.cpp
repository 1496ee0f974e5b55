// Hit testing of the skin buttons and the board, cell rectangles and dialog centring.
#include "game/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The right and bottom edges count as part of a button, unlike the board's cells, so a button
// covers right - left + 1 pixels across. Only the rows just above and below are probed for a miss
// here; the columns beside each button are in the next test.
TEST(ButtonIndex, EdgesAreInsideAndThePixelBeyondIsNot) {
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonPlace& b = kButtonPlaces[i];
    // The midpoint keeps the other coordinate well inside the button, so each probe below depends
    // on one edge alone.
    const int midX = (b.left + b.right) / 2, midY = (b.top + b.bottom) / 2;
    SCOPED_TRACE("button " + std::to_string(i));
    EXPECT_EQ(ButtonIndex(b.left, midY), i);
    EXPECT_EQ(ButtonIndex(b.right, midY), i);
    EXPECT_EQ(ButtonIndex(midX, b.top), i);
    EXPECT_EQ(ButtonIndex(midX, b.bottom), i);
    EXPECT_EQ(ButtonIndex(b.right, b.bottom), i);
    EXPECT_EQ(ButtonIndex(midX, b.top - 1), -1);
    EXPECT_EQ(ButtonIndex(midX, b.bottom + 1), -1);
  }
}

// With both edges inclusive, 56 still hits New Game, 58 already hits Results, and 57 is the single
// pixel between them.
TEST(ButtonIndex, TheBarBetweenAndBesideTheButtons) {
  struct {
    int x, y, want;
  } cases[] = {
      {10, 20, -1},
      {11, 20, NewGameButton},
      {56, 20, NewGameButton},
      {57, 20, -1},
      {58, 20, ResultsButton},
      {98, 20, ResultsButton},
      {99, 20, -1},
      {100, 20, AboutButton},
      {129, 20, AboutButton},
      {130, 20, -1},
      {150, 20, -1},
      {172, 20, -1},
      {173, 20, MinimiseButton},
      {190, 20, MinimiseButton},
      {191, 20, -1},
      {192, 20, CloseButton},
      {209, 20, CloseButton},
      {210, 20, -1},
      // A pointer left of or above the window while captured reads as a large number.
      {65535, 20, -1},
      {20, 65535, -1},
      {65535, 65535, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ButtonIndex(c.x, c.y), c.want) << c.x << "," << c.y;
}

// Cells are 50 pixels square from (10, 50), with right and bottom exclusive: (135, 175) is 125
// pixels in both ways, and 125 / 50 gives column 2, row 2. 209 is the last column of pixels, 210
// is off the board.
TEST(CellAt, MapsTheBoardAndNothingElse) {
  struct {
    int x, y;
    bool hit;
    int col, row;
  } cases[] = {
      {10, 50, true, 0, 0},      {59, 99, true, 0, 0},    {60, 100, true, 1, 1},
      {209, 50, true, 3, 0},     {10, 249, true, 0, 3},   {209, 249, true, 3, 3},
      {135, 175, true, 2, 2},    {210, 100, false, 0, 0}, {100, 250, false, 0, 0},
      {9, 100, false, 0, 0},     {100, 49, false, 0, 0},  {65535, 100, false, 0, 0},
      {100, 65535, false, 0, 0},
  };
  for (const auto& c : cases) {
    int col = -1, row = -1;
    EXPECT_EQ(CellAt(c.x, c.y, &col, &row), c.hit) << c.x << "," << c.y;
    // For a miss the table's 0, 0 is only filler, so col and row are not compared.
    if (c.hit) {
      EXPECT_EQ(col, c.col) << c.x << "," << c.y;
      EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
  }
}

TEST(CellRect, IsTheCellsSquareOfThe200PixelBoard) {
  struct {
    int col, row;
    Rect want;
  } cases[] = {
      {0, 0, {10, 50, 60, 100}},
      {3, 0, {160, 50, 210, 100}},
      {1, 2, {60, 150, 110, 200}},
      {3, 3, {160, 200, 210, 250}},
  };
  for (const auto& c : cases) {
    const Rect r = CellRect(c.col, c.row);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{c.want.left, c.want.top, c.want.right, c.want.bottom}))
        << c.col << "," << c.row;
    // The round trip ties the two functions together: the last pixel inside a rectangle, right - 1
    // and bottom - 1, must still map to the same cell.
    int col = -1, row = -1;
    EXPECT_TRUE(CellAt(r.left, r.top, &col, &row));
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(row, c.row);
    EXPECT_TRUE(CellAt(r.right - 1, r.bottom - 1, &col, &row));
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(row, c.row);
  }
}

// The origin is the owner's corner plus half the size difference, so the dialog's own position has
// no effect: 402 + (220 - 100) / 2 = 462.
TEST(CenteredOrigin, CentersOnTheOwnerWithoutKeepingOnScreen) {
  struct {
    const char* what;
    Rect dialog, owner;
    Point want;
  } cases[] = {
      {"owner at the desktop centre", {0, 0, 100, 60}, {402, 254, 622, 514}, {462, 354}},
      {"dialog already somewhere", {500, 500, 600, 560}, {402, 254, 622, 514}, {462, 354}},
      {"odd differences truncate", {0, 0, 101, 61}, {0, 0, 220, 260}, {59, 99}},
      {"owner partly off the left", {0, 0, 300, 100}, {-150, -40, 70, 220}, {-190, 40}},
      {"negative halves truncate toward zero", {0, 0, 301, 101}, {-150, -40, 70, 220}, {-190, 39}},
      {"owner at the screen's right edge", {0, 0, 300, 100}, {1000, 700, 1220, 960}, {960, 780}},
  };
  for (const auto& c : cases) {
    // The difference is halved once, after subtracting: (220 - 101) / 2 is 59, where 110 - 50
    // would give 60. A wider dialog makes it negative: (220 - 301) / 2 is -40, so x is -150 - 40 =
    // -190, and rounding down would give -191.
    const Point at = CenteredOrigin(c.dialog, c.owner);
    EXPECT_EQ(at.x, c.want.x) << c.what;
    EXPECT_EQ(at.y, c.want.y) << c.what;
  }
}

}  // namespace
