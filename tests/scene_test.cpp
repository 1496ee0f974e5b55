// What the window shows, as every front end draws it: the whole window and each change, read
// from the recording canvas as copies of the skin's pictures and the timer text.
#include "game/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/globals.h"
#include "game/layout.h"
#include "tests/recording_window.h"

namespace {

// A canvas the scene only passes back to the recording primitives.
Canvas* const kCanvas = reinterpret_cast<Canvas*>(0x5678);

std::string RectText(const Rect& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
         " " + std::to_string(r.bottom);
}

std::string Copy(int picture, int fromX, int fromY, const Rect& to) {
  return "copy " + std::to_string(picture) + " at " + std::to_string(fromX) + " " +
         std::to_string(fromY) + " to " + RectText(to);
}

// The background's own square at the cell's place: the cell shows no tile.
std::string ClearCell(int col, int row) {
  const Rect cell = CellRect(col, row);
  return Copy(IDB_BACKGROUND, cell.left, cell.top, cell);
}

// Tile `value` in cell (col, row), from its place on the 4 x 4 sheet.
std::string Tile(int col, int row, int value) {
  return Copy(IDB_TILES, 50 * ((value - 1) % 4), 50 * ((value - 1) / 4), CellRect(col, row));
}

std::string Button(int b, bool lit) {
  const ButtonPlace& p = kButtonPlaces[b];
  return Copy(lit ? p.hoverImage : p.normalImage, 0, 0, {p.left, p.top, p.right, p.bottom});
}

std::string Timer(int seconds) {
  return "text \"Time elapsed - " + std::to_string(seconds) + "\" in 40 29 180 50 on 206EA4";
}

CallSequence IdleWindow(int lit) {
  CallSequence calls = {Copy(IDB_BACKGROUND, 0, 0, {0, 0, 220, 260})};
  for (int b = 0; b < kButtonCount; ++b) calls.push_back(Button(b, b == lit));
  return calls;
}

class Scene : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    canvasCalls.clear();
  }
  void TearDown() override { ResetGlobals(); }
};

TEST_F(Scene, TheIdleWindowIsTheBackgroundAndTheButtons) {
  for (int lit : {-1, static_cast<int>(AboutButton), static_cast<int>(ResultsButton)}) {
    canvasCalls.clear();
    PaintScene(kCanvas, lit);
    EXPECT_TRUE(OkSequence(canvasCalls, IdleWindow(lit), "the idle window"));
  }
}

TEST_F(Scene, AGameShowsTheTimerTextThenEveryTileColumnByColumn) {
  gameState.running = true;
  gameState.elapsedSeconds = 7;
  board.Move(MoveDown);  // the gap moves to column 3, row 2
  PaintScene(kCanvas, -1);
  CallSequence want = IdleWindow(-1);
  want.push_back(Timer(7));
  for (int col = 0; col < kBoardSize; ++col)
    for (int row = 0; row < kBoardSize; ++row)
      if (board.At(col, row) != 0) want.push_back(Tile(col, row, board.At(col, row)));
  ASSERT_EQ(want.size(), IdleWindow(-1).size() + 1 + 15);
  EXPECT_EQ(want.back(), Tile(3, 3, 12));
  EXPECT_TRUE(OkSequence(canvasCalls, want, "a game's window"));
}

TEST_F(Scene, EachChangeDrawsOnlyWhatItChangedAndCoversOnlyItsAreas) {
  gameState.running = true;
  gameState.elapsedSeconds = 41;
  board.Move(MoveDown);  // tile 12 slid from column 3, row 2 down into the gap at row 3
  const Rect about = ButtonArea(AboutButton), close = ButtonArea(CloseButton);
  struct {
    const char* what;
    SceneChange change;
    CallSequence drawn;
    std::vector<Rect> areas;
  } cases[] = {
      {"a move",
       MoveChangeOf(3, 3, 3, 2),
       {ClearCell(3, 2), Tile(3, 3, 12)},
       {CellRect(3, 2), CellRect(3, 3)}},
      {"a tick", TickChangeOf(), {Timer(41)}, {{40, 29, 180, 50}}},
      {"onto a button", HoverChangeOf(-1, AboutButton), {Button(AboutButton, true)}, {about}},
      {"off a button", HoverChangeOf(AboutButton, -1), {Button(AboutButton, false)}, {about}},
      {"from one to another",
       HoverChangeOf(AboutButton, CloseButton),
       {Button(AboutButton, false), Button(CloseButton, true)},
       {about, close}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    canvasCalls.clear();
    DrawChange(kCanvas, c.change);
    EXPECT_TRUE(OkSequence(canvasCalls, c.drawn, c.what));
    ASSERT_EQ(c.change.areaCount, static_cast<int>(c.areas.size()));
    for (int i = 0; i < c.change.areaCount; ++i)
      EXPECT_EQ(RectText(c.change.areas[i]), RectText(c.areas[i])) << i;
  }
  // A button's area is its hit rectangle, one pixel wider and taller than its image.
  EXPECT_EQ(RectText(about), "100 11 129 28");
}

TEST_F(Scene, TheTimerTextIsTheFormatFilledWithTheCountInItsBoxAndColour) {
  struct {
    int seconds;
    const char* text;
  } cases[] = {
      {0, "Time elapsed - 0"},
      {7, "Time elapsed - 7"},
      {3600, "Time elapsed - 3600"},
      {2147483647, "Time elapsed - 2147483647"},
      {-2147483647 - 1, "Time elapsed - -2147483648"},
  };
  for (const auto& c : cases) {
    const TimerText timer = TimerTextFor(c.seconds);
    EXPECT_STREQ(timer.text, c.text);
    EXPECT_EQ(timer.seconds, c.seconds);
    EXPECT_STREQ(timer.format, "Time elapsed - %d");
    EXPECT_EQ(RectText(timer.box), "40 29 180 50");
    EXPECT_EQ(timer.background, 0x206EA4u) << "red 164, green 110, blue 32";
  }
}

}  // namespace
