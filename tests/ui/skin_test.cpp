// The skin on the screen: the window's pixels read back and compared with the skin's bitmaps.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/globals.h"
#include "game/layout.h"
#include "ui_support.h"
#include "win32/input.h"
#include "win32/main_window.h"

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

// A picture with each of its pixels a factor x factor square.
Picture Enlarged(const Picture& small, int factor) {
  Picture big;
  big.width = small.width * factor;
  big.height = small.height * factor;
  big.pixels.resize(static_cast<size_t>(big.width) * big.height);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.At(x, y) = small.At(x / factor, y / factor);
  return big;
}

// The system's message of a new DPI, with its suggested place for the window: the screen's
// top left corner, where even the largest factor's window is on the test display.
LRESULT DpiChanged(HWND window, int dpi) {
  RECT suggested = {0, 0, kWindowWidth, kWindowHeight};
  return SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                      reinterpret_cast<LPARAM>(&suggested));
}

// The monitor's DPI changing (the window moved to another monitor, or its setting changed):
// the window takes the whole factor for it, draws the skin enlarged by it, each pixel a
// square, and takes the pointer in its pixels; back at 96 DPI it is as it was.
TEST_F(SkinPaint, ANewDpiEnlargesTheWindowByItsWholeFactorAndBackAgain) {
  const Picture idle = IdleWindowPicture();
  for (int dpi : {192, 288, 120, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const int f = SkinScaleForDpi(dpi);
    DpiChanged(window, dpi);
    RECT placed;
    GetWindowRect(window, &placed);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right, f * kWindowWidth);
    EXPECT_EQ(placed.bottom, f * kWindowHeight);
    Repaint();
    // What of it is on the screen (at 3x the test display is shorter than the window).
    const Rect whole = {0, 0, std::min(f * kWindowWidth, GetSystemMetrics(SM_CXSCREEN)),
                        std::min(f * kWindowHeight, GetSystemMetrics(SM_CYSCREEN))};
    EXPECT_TRUE(SamePixels(CaptureClient(window), Enlarged(idle, f), whole));
    // The last window pixel of a button's square lights it; the next one is off it.
    const ButtonPlace& b = kButtonPlaces[NewGameButton];
    MoveTo(window, f * b.right + f - 1, f * b.bottom + f - 1);
    EXPECT_EQ(inputState.hoverButton, NewGameButton);
    EXPECT_TRUE(SamePixels(CaptureClient(window), Enlarged(WithHoverButton(idle, NewGameButton), f),
                           whole));
    MoveTo(window, f * (b.right + 1), f * b.bottom);
    EXPECT_EQ(inputState.hoverButton, -1);
  }
}

}  // namespace

