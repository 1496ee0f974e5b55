// The rules the game decides for every front end, read through the recording front end: the
// timer's catch-up on a monotonic clock, and the button a repaint shows lit.
#include "game/front_end.h"

#include <gtest/gtest.h>

#include <string>

#include "game/globals.h"
#include "game/input.h"
#include "game/layout.h"
#include "game/scene.h"
#include "tests/recording_window.h"

namespace {

GameWindow* const kWindow = reinterpret_cast<GameWindow*>(0x1234);
Canvas* const kCanvas = reinterpret_cast<Canvas*>(0x5678);

constexpr int64_t kSecond = 1000000;

// Every test runs on the recording front end unless it says otherwise, and leaves it so.
class FrontEndRules : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    windowCalls.clear();
    canvasCalls.clear();
    recordedNow = 0;
  }
  void TearDown() override {
    UseFrontEnd(recordingFrontEnd);
    ResetGlobals();
  }
};

// --- the timer ----------------------------------------------------------------------------------

// One timeout at a time on the monotonic clock: each firing gives every tick due on whole
// seconds from the game's start, however late it comes, and arms the next for the time left
// to it, rounded up to a whole millisecond.
TEST_F(FrontEndRules, EachFiringGivesTheTicksDueAndArmsTheOneTimeoutToTheNext) {
  const FrontEnd clocked = RecordingFrontEndWithClock();
  UseFrontEnd(clocked);
  recordedNow = 7 * kSecond + 123;
  StartGame(kWindow);
  EXPECT_TRUE(OkSequence(windowCalls, {"timer 1000", "repaint 10 29 210 250"}, "New game"));
  const struct {
    int64_t after;  // microseconds since the start
    CallSequence calls;
  } firings[] = {
      {kSecond, {"timer text 1", "timer 1000"}},                        // on time
      {2 * kSecond + 400000, {"timer text 2", "timer 600"}},            // late within a period
      {5 * kSecond + 200000, {"timer text 3", "timer text 4", "timer text 5", "timer 800"}},
      {5 * kSecond + 300000, {"timer 700"}},                            // early: nothing due
      {6 * kSecond - 1, {"timer 1"}},                                   // 1 us left: 1 ms
      {6 * kSecond, {"timer text 6", "timer 1000"}},
      {60 * kSecond + 999999, {}},  // a browser held it back 54 s: filled below
  };
  for (const auto& f : firings) {
    SCOPED_TRACE(f.after);
    windowCalls.clear();
    recordedNow = 7 * kSecond + 123 + f.after;
    TimerFired(kWindow);
    if (f.after == 60 * kSecond + 999999) {
      EXPECT_EQ(gameState.elapsedSeconds, 60);
      ASSERT_EQ(windowCalls.size(), 55u);
      EXPECT_EQ(windowCalls.front(), "timer text 7");
      EXPECT_EQ(windowCalls[53], "timer text 60");
      EXPECT_EQ(windowCalls.back(), "timer 1");
      continue;
    }
    EXPECT_TRUE(OkSequence(windowCalls, f.calls, "a firing"));
  }
}

TEST_F(FrontEndRules, ANewGameCountsFromItsOwnStartAndNoFiringAfterTheEndTicks) {
  const FrontEnd clocked = RecordingFrontEndWithClock();
  UseFrontEnd(clocked);
  StartGame(kWindow);
  recordedNow = 3 * kSecond;
  TimerFired(kWindow);
  EXPECT_EQ(gameState.elapsedSeconds, 3);
  // New game again half a second later: its first tick is a whole second after it.
  recordedNow = 3 * kSecond + 500000;
  windowCalls.clear();
  StartGame(kWindow);
  recordedNow = 4 * kSecond;
  TimerFired(kWindow);
  recordedNow = 4 * kSecond + 500000;
  TimerFired(kWindow);
  EXPECT_TRUE(OkSequence(windowCalls,
                         {"timer 1000", "repaint 10 29 210 250", "timer 500", "timer text 1",
                          "timer 1000"},
                         "the second game"));
  // A firing the platform delivers after the game ended neither ticks nor arms again.
  board.Reset();
  FinishGame(kWindow);
  windowCalls.clear();
  recordedNow = 9 * kSecond;
  TimerFired(kWindow);
  EXPECT_TRUE(windowCalls.empty());
  EXPECT_EQ(gameState.finishSeconds, 1);
}

// A timer that repeats by itself (the Windows program's SetTimer): armed once, one tick for
// each firing, whatever the clock, as that program has always counted.
TEST_F(FrontEndRules, ATimerThatRepeatsByItselfIsArmedOnceAndTicksOncePerFiring) {
  StartGame(kWindow);
  for (int i = 0; i < 3; ++i) TimerFired(kWindow);
  EXPECT_TRUE(OkSequence(windowCalls,
                         {"timer 1000", "repaint 10 29 210 250", "timer text 1", "timer text 2",
                          "timer text 3"},
                         "three firings"));
}

// --- the lit button ---------------------------------------------------------------------------

Point Centre(int b) {
  const ButtonPlace& p = kButtonPlaces[b];
  return {(p.left + p.right) / 2, (p.top + p.bottom) / 2};
}

// The button the paint drew in its hover image, -1 for none; -2 for more than one.
int LitIn(const CallSequence& calls) {
  int lit = -1;
  for (int b = 0; b < kButtonCount; ++b) {
    const ButtonPlace& p = kButtonPlaces[b];
    const std::string hover = "copy " + std::to_string(p.hoverImage) + " at 0 0 to " +
                              std::to_string(p.left) + " " + std::to_string(p.top) + " " +
                              std::to_string(p.right) + " " + std::to_string(p.bottom);
    for (const std::string& c : calls)
      if (c == hover) lit = lit == -1 ? b : -2;
  }
  return lit;
}

int Painted() {
  canvasCalls.clear();
  Repaint(kCanvas);
  return LitIn(canvasCalls);
}

bool paintsAll = true;
bool PaintsWhenTold(Canvas*, const Rect&) { return paintsAll; }

// A front end that shows each change as a repaint of its areas (the native one).
FrontEnd Repainting() {
  FrontEnd f = recordingFrontEnd;
  f.drawChange = nullptr;
  f.paints = PaintsWhenTold;
  return f;
}

// What each paint shows lit, through a front end of each kind: one that draws each hover
// change at once (the Windows program, the page), whose paints never light a button, and one
// that shows it by a repaint, whose paint of the button lights it once. A paint the game did
// not ask for (a restore after Minimise, a dialog moved off) shows every button normal.
TEST_F(FrontEndRules, ARepaintShowsLitOnlyTheButtonAHoverChangeAskedItToLight) {
  enum Step { MoveOnto, MoveOff, PaintAll, PaintElsewhere };
  const struct {
    const char* what;
    bool repainting;
    struct {
      Step step;
      int button;  // MoveOnto: the button; a paint: the button it shows lit
    } steps[6];
    int count;
  } cases[] = {
      {"drawn at once: the pointer on Minimise, then a restore's paint",
       false,
       {{MoveOnto, MinimiseButton}, {PaintAll, -1}, {PaintAll, -1}},
       3},
      {"as a repaint: the change's paint lights it, the restore's does not",
       true,
       {{MoveOnto, MinimiseButton}, {PaintAll, MinimiseButton}, {PaintAll, -1}},
       3},
      {"as a repaint: a paint elsewhere leaves it to be lit by the paint of it",
       true,
       {{MoveOnto, AboutButton}, {PaintElsewhere, AboutButton}, {PaintAll, AboutButton},
        {PaintAll, -1}},
       4},
      {"as a repaint: the pointer left before the paint",
       true,
       {{MoveOnto, CloseButton}, {MoveOff, -1}, {PaintAll, -1}},
       3},
      {"as a repaint: back on the button after leaving it lights it again",
       true,
       {{MoveOnto, ResultsButton}, {PaintAll, ResultsButton}, {PaintAll, -1}, {MoveOff, -1},
        {MoveOnto, ResultsButton}, {PaintAll, ResultsButton}},
       6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGlobals();
    const FrontEnd repainting = Repainting();
    UseFrontEnd(c.repainting ? repainting : recordingFrontEnd);
    for (int i = 0; i < c.count; ++i) {
      const auto& s = c.steps[i];
      SCOPED_TRACE(i);
      switch (s.step) {
        case MoveOnto:
          PointerMove(kWindow, Centre(s.button).x, Centre(s.button).y);
          break;
        case MoveOff:
          PointerMove(kWindow, 150, 100);
          break;
        case PaintAll:
          paintsAll = true;
          EXPECT_EQ(LitButton(), s.button);
          EXPECT_EQ(Painted(), s.button);
          break;
        case PaintElsewhere:
          paintsAll = false;
          EXPECT_EQ(Painted(), s.button);
          break;
      }
    }
  }
  paintsAll = true;
}

// A hover change shown as a repaint asks for its buttons' areas, and draws nothing at once.
TEST_F(FrontEndRules, AHoverChangeShownAsARepaintAsksForItsButtonsAreas) {
  const FrontEnd repainting = Repainting();
  UseFrontEnd(repainting);
  PointerMove(kWindow, Centre(AboutButton).x, Centre(AboutButton).y);
  PointerMove(kWindow, Centre(CloseButton).x, Centre(CloseButton).y);
  const auto area = [](int b) {
    const Rect r = ButtonArea(b);
    return "repaint " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right) + " " + std::to_string(r.bottom);
  };
  EXPECT_TRUE(OkSequence(windowCalls, {area(AboutButton), area(AboutButton), area(CloseButton)},
                         "two hover changes"));
  EXPECT_TRUE(canvasCalls.empty());
}

}  // namespace
