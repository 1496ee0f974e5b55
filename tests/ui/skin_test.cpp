// The skin on the screen: the window's pixels read back and compared with the skin's bitmaps.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "game/globals.h"
#include "game/layout.h"
#include "ui_support.h"
#include "win32/input.h"

namespace {

TEST(SkinBitmaps, EachImageHasTheSizeOfThePlaceItIsDrawnIn) {
  for (const ButtonPlace& b : kButtonPlaces) {
    for (int id : {b.normalImage, b.hoverImage}) {
      const Picture image = LoadSkinPicture(id);
      EXPECT_EQ(image.width, b.right - b.left) << "bitmap " << id;
      EXPECT_EQ(image.height, b.bottom - b.top) << "bitmap " << id;
    }
  }
  const Picture background = LoadSkinPicture(IDB_BACKGROUND);
  EXPECT_GE(background.width, kWindowWidth);
  EXPECT_GE(background.height, kWindowHeight);
  const Picture tiles = LoadSkinPicture(IDB_TILES);
  EXPECT_GE(tiles.width, 4 * kCellPixels);
  EXPECT_GE(tiles.height, 4 * kCellPixels);
}

using SkinPaint = MainWindowTest;

TEST_F(SkinPaint, IdleWindowIsTheBackgroundWithTheFiveNormalButtons) {
  Repaint();
  EXPECT_TRUE(SamePixels(CaptureClient(window), IdleWindowPicture(), kWholeWindow));
}

TEST_F(SkinPaint, RunningGameShowsEachTileFromItsPlaceInTheSheetAndTheBackgroundThroughTheGap) {
  struct Case {
    const char* name;
    Board board;
  };
  Board seeded1, seeded2;
  seeded1.ShuffleWithSeed(1);
  seeded2.ShuffleWithSeed(20240611);
  const Case cases[] = {
      {"solved", Board()},
      {"gap top left", BoardAfter({MoveDown, MoveDown, MoveDown, MoveRight, MoveRight, MoveRight})},
      {"gap inside", BoardAfter({MoveDown, MoveRight, MoveDown, MoveRight})},
      {"seed 1", seeded1},
      {"seed 20240611", seeded2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRunningGame(c.board);
    const Picture shown = CaptureClient(window);
    EXPECT_TRUE(
        SamePixels(shown, WithTiles(IdleWindowPicture(), c.board), kWholeWindow, {kTimerStrip}));
    // The gap cell in particular is the background's own square.
    EXPECT_TRUE(SamePixels(shown, IdleWindowPicture(), CellRect(c.board.gapCol, c.board.gapRow)));
  }
}

TEST_F(SkinPaint, TimerTextIsCenteredInTheStripOnABoxThatWidensWithTheDigits) {
  const Picture idle = IdleWindowPicture();
  int previousWidth = 0;
  for (int seconds : {0, 10, 100000}) {
    SCOPED_TRACE("count " + std::to_string(seconds));
    ShowRunningGame(Board(), seconds);
    const Picture shown = CaptureClient(window);
    const TimerTextBox t = FindTimerTextBox(shown, idle);
    ASSERT_TRUE(t.found) << "no timer text in the strip";
    const Rect& box = t.box;
    // The box holds its own colour and the black text (smoothed into it at the edges); the
    // rest of the strip is background.
    EXPECT_GT(t.boxColour, 0);
    EXPECT_GT(t.black, 0);
    EXPECT_EQ(t.other, 0);
    EXPECT_TRUE(SamePixels(shown, idle, kTimerStrip, {box}));
    // It is the text's own extent in the default font, as far as the strip lets it show.
    const SIZE extent = TimerTextExtent(window, seconds);
    EXPECT_EQ(box.right - box.left, std::min<int>(extent.cx, kTimerStrip.right - kTimerStrip.left));
    EXPECT_EQ(box.bottom - box.top, std::min<int>(extent.cy, kTimerStrip.bottom - kTimerStrip.top));
    // Centred both ways, to the pixel that an odd difference leaves over.
    EXPECT_LE(std::abs((box.left - kTimerStrip.left) - (kTimerStrip.right - box.right)), 1)
        << box.left << " - " << box.right;
    EXPECT_LE(std::abs((box.top - kTimerStrip.top) - (kTimerStrip.bottom - box.bottom)), 1)
        << box.top << " - " << box.bottom;
    EXPECT_GT(box.right - box.left, previousWidth);
    previousWidth = box.right - box.left;
  }
}

TEST_F(SkinPaint, ARepaintShowsEveryButtonNormalWhileOneIsHighlighted) {
  for (int b = 0; b < kButtonCount; ++b) {
    SCOPED_TRACE("button " + std::to_string(b));
    const POINT at = ButtonCenter(b);
    MoveTo(window, at.x, at.y);
    ASSERT_EQ(inputState.hoverButton, b);
    Repaint();
    EXPECT_TRUE(SamePixels(CaptureClient(window), IdleWindowPicture(), kWholeWindow));
    EXPECT_EQ(inputState.hoverButton, b);
  }
}

TEST_F(SkinPaint, ThePointerOverAButtonHighlightsItAndLeavingRestoresIt) {
  const Picture idle = IdleWindowPicture();
  for (int b = 0; b < kButtonCount; ++b) {
    SCOPED_TRACE("button " + std::to_string(b));
    const POINT at = ButtonCenter(b);
    MoveTo(window, at.x, at.y);
    EXPECT_TRUE(SamePixels(CaptureClient(window), WithHoverButton(idle, b), kWholeWindow));
    MoveTo(window, 150, 20);  // the bar between the buttons
    EXPECT_TRUE(SamePixels(CaptureClient(window), idle, kWholeWindow));
    EXPECT_EQ(inputState.hoverButton, -1);
  }
}

TEST_F(SkinPaint, TheHighlightGoesFromButtonToButtonWithThePointer) {
  const Picture idle = IdleWindowPicture();
  // Straight from one button to the next, with no point between.
  for (int b :
       {NewGameButton, ResultsButton, AboutButton, MinimiseButton, CloseButton, NewGameButton}) {
    SCOPED_TRACE("button " + std::to_string(b));
    const ButtonPlace& place = kButtonPlaces[b];
    MoveTo(window, place.right, place.bottom);  // the hit area's far corner
    EXPECT_EQ(inputState.hoverButton, b);
    EXPECT_TRUE(SamePixels(CaptureClient(window), WithHoverButton(idle, b), kWholeWindow));
  }
}

TEST_F(SkinPaint, EachTimerTickRedrawsTheCountAtOnce) {
  for (int seconds : {0, 9, 99999}) {
    SCOPED_TRACE("count " + std::to_string(seconds));
    ShowRunningGame(Board(), seconds);
    EXPECT_EQ(SendMessageA(window, WM_TIMER, 0, 0), 0);
    EXPECT_EQ(gameState.elapsedSeconds, seconds + 1);
    const Picture ticked = CaptureClient(window);  // no repaint between
    Repaint();
    EXPECT_TRUE(SamePixels(ticked, CaptureClient(window), kWholeWindow));
  }
}

}  // namespace
