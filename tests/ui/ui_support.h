// What the window tests share: the main window in a fixture, pictures read back from it and
// from the skin's own bitmaps, real messages, and a robot that closes modal dialogs.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/layout.h"

class ScoreTable;

// ---- Pictures ---------------------------------------------------------------------------

// Pixels as 0x00RRGGBB, rows top down.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

constexpr uint32_t Rgb(int r, int g, int b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}

// A colour as the platform's COLORREF holds it (0x00BBGGRR), as a picture's pixel.
constexpr uint32_t RgbOf(unsigned colorref) {
  return Rgb(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

// The colour of the box behind the timer text.
constexpr uint32_t kTimerBox = RgbOf(kTimerTextBackground);

// Client rectangles of the window's parts.
constexpr Rect kWholeWindow = {0, 0, kWindowWidth, kWindowHeight};
constexpr Rect kTimerStrip = {kTimerLeft, kTimerTop, kTimerRight, kTimerBottom};
constexpr Rect kBoardArea = {kBoardLeft, kBoardTop, kBoardLeft + kBoardPixels,
                             kBoardTop + kBoardPixels};

// The client area as it is on the screen now (paint first: UpdateWindow or Repaint).
Picture CaptureClient(HWND window);
// The pixels a bitmap holds, read at 32 bits whatever its format.
Picture PictureOf(HBITMAP bitmap);
// A skin bitmap from the test's own module, read as PictureOf reads it.
Picture LoadSkinPicture(int id);

// Copies a w x h block of `from` at (fx, fy) onto `onto` at (tx, ty).
void Paste(Picture& onto, const Picture& from, int fx, int fy, int w, int h, int tx, int ty);

// The idle window: the background with the five buttons in their normal images.
Picture IdleWindowPicture();
// The same with button `hover` in its highlighted image.
Picture WithHoverButton(Picture picture, int hover);
// Draws the tiles of `b` from the tile sheet; the gap cell keeps what it showed.
Picture WithTiles(Picture picture, const Board& b);

// Whether `actual` equals `expected` in `area`, leaving out the areas in `except`; on failure
// it names the first differing pixel and how many differ. Use as EXPECT_TRUE(SamePixels(...)),
// so that a failure points at the caller's line.
testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected, Rect area,
                                    std::initializer_list<Rect> except = {});

// The box the timer text is drawn on, found in a picture of the window: the bounding box of
// the strip's pixels that differ from `background`, and how many of its pixels are the box's
// colour, black (the text), a shade between the two (the text's smoothed edges), or anything
// else.
struct TimerTextBox {
  bool found = false;
  Rect box = {0, 0, 0, 0};
  int boxColour = 0, black = 0, shade = 0, other = 0;
};
TimerTextBox FindTimerTextBox(const Picture& shown, const Picture& background);
// The size of "Time elapsed - <seconds>" in the font a fresh device context of `window` has.
SIZE TimerTextExtent(HWND window, int seconds);

// ---- Messages ---------------------------------------------------------------------------

// The centre of a board cell, in client pixels.
inline int CellX(int col) { return kBoardLeft + kCellPixels * col + kCellPixels / 2; }
inline int CellY(int row) { return kBoardTop + kCellPixels * row + kCellPixels / 2; }

LRESULT MoveTo(HWND window, int x, int y);
LRESULT PressAt(HWND window, int x, int y);
LRESULT ReleaseAt(HWND window, int x, int y);
// The centre of skin button `index`.
POINT ButtonCenter(int index);

// Dispatches everything waiting; returns whether a WM_QUIT was among it, and its code.
bool PumpMessages(int* quitCode = nullptr);

// A board reached from the solved one by sliding tiles: `moves` are MoveDir codes, each of
// which must be possible where it is made.
Board BoardAfter(std::initializer_list<unsigned> moves);
// Whether the board holds each of 0..15 once with its gap cell at (gapCol, gapRow).
testing::AssertionResult WellFormed(const Board& b);
testing::AssertionResult SameBoard(const Board& actual, const Board& expected);
// Whether two best-times tables hold the same names and times.
testing::AssertionResult SameTable(const ScoreTable& actual, const ScoreTable& expected);

// ---- The main window --------------------------------------------------------------------

// The real main window, created as the program creates it, shown and painted. Every global
// of the program is reset (ResetGlobals) before and after each test.
class DialogRobot;

class MainWindowTest : public testing::Test {
 public:
  MainWindowTest();
  ~MainWindowTest() override;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Invalidates the whole client area and paints it now.
  void Repaint();
  // Puts `b` on the board with a game running (no timer), and repaints.
  void ShowRunningGame(const Board& b, int seconds = 0);

  HWND window = nullptr;

 private:
  std::unique_ptr<DialogRobot> guard_;
};

// ---- Dialogs ----------------------------------------------------------------------------

// Closes the modal dialogs that the code under test opens. A thread timer fires inside their
// own message loops; each time, the one enabled dialog of this thread (the topmost modal one)
// is handed to the next step, which looks at it and posts what ends it. A dialog that no step
// expects goes to the fallback, if any, or is recorded as unexpected and cancelled. The robot
// made last is the one that acts; the fixture keeps one with no steps underneath, so that a
// dialog nobody expects fails the test instead of blocking it.
class DialogRobot {
 public:
  using Step = std::function<void(HWND dialog)>;

  DialogRobot();
  ~DialogRobot();
  DialogRobot(const DialogRobot&) = delete;
  DialogRobot& operator=(const DialogRobot&) = delete;

  // The next dialog should bear `caption`; `step` deals with it.
  void Then(const std::string& caption, Step step);
  // What to do with dialogs when no step waits.
  void Otherwise(std::function<void(HWND dialog, const std::string& caption)> fallback);

  // The caption of every dialog handed over, in order; "unexpected <caption>" for one that
  // came when another (or none) was awaited, and "stuck <caption>" for one that what the step
  // posted did not end within about five seconds, or that keeps coming back, handed over more
  // than five times (it is then ended with IDABORT).
  std::vector<std::string> seen;
  bool AllStepsDone() const { return next_ == steps_.size(); }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  void Look();

  struct Expected {
    std::string caption;
    Step step;
  };
  std::vector<Expected> steps_;
  size_t next_ = 0;
  std::function<void(HWND, const std::string&)> fallback_;
  UINT_PTR timer_ = 0;
  HWND lastHandled_ = nullptr;
  int ticksOnSame_ = 0;
  // How often each open dialog was handed over: two dialogs that each bring the other back
  // (a Cancel that opens a message box, say) would otherwise hand the robot one another.
  std::map<HWND, int> handovers_;
  bool busy_ = false;
};

std::string CaptionOf(HWND window);
std::string ItemText(HWND dialog, int id);
// The texts of all the child windows of `dialog`, in their order.
std::vector<std::string> ChildTexts(HWND dialog);
// Posts the command of button `id`, as a click on it does.
void Click(HWND dialog, int id);
