// A long run of random real messages on the main window from a fixed seed: pointer moves,
// presses and releases anywhere (large unsigned coordinates too), New game, timer ticks, and
// now and then a game steered back to its solution. After every step the board, the input
// state and the game state must agree with what the messages did.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/globals.h"
#include "game/layout.h"
#include "ui_support.h"
#include "win32/input.h"

namespace {

constexpr int kMaxSteps = 20000;
// A bound on the run, not a timing being checked: the soak stops early when it is reached.
constexpr DWORD kMaxMilliseconds = 60000;
constexpr uint32_t kSeed = 20240611;
constexpr int kPictureEvery = 997;
constexpr int kBoardEvery = 97;
// Where the window is put back for a full picture, and where the real pointer stays: a drag
// from a point of the client area then leaves the window on the screen.
constexpr int kHomeX = 402, kHomeY = 254;
constexpr int kPointerX = 600, kPointerY = 500;

// What the main window received, whoever sent it: the soak's own messages and any the system
// generated (the game's real timer, a pointer move of its own).
struct Received {
  bool moved = false;
  int x = 0, y = 0;
  int ticks = 0;
};
Received received;
WNDPROC windowProc = nullptr;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    received.moved = true;
    received.x = LOWORD(lParam);
    received.y = HIWORD(lParam);
  }
  if (message == WM_TIMER && wParam == 0) ++received.ticks;
  return CallWindowProcA(windowProc, window, message, wParam, lParam);
}

HCURSOR PointerFor(int dir) {
  if (dir >= 0 && dir < static_cast<int>(NoMove))
    return LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kArrowCursors[dir]));
  return LoadCursorA(nullptr, IDC_ARROW);
}

class Soak : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    received = Received();
    windowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc)));
    SetCursorPos(kPointerX, kPointerY);
    robot_ = std::make_unique<DialogRobot>();
    robot_->Otherwise(
        [this](HWND dialog, const std::string& caption) { AnswerDialog(dialog, caption); });
  }

  void TearDown() override {
    robot_.reset();
    if (IsWindow(window))
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
    MainWindowTest::TearDown();
  }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  // A client point as the window reads it from a message: each coordinate 16 bits, unsigned.
  Point Wrap(int x, int y) { return {x & 0xFFFF, y & 0xFFFF}; }

  // Anywhere in or around the client area (points left of or above it read as large numbers),
  // anywhere in the 16-bit range, or on a cell or a button.
  Point RandomPoint() {
    const int r = Uniform(0, 9);
    if (r <= 5) return Wrap(Uniform(-30, 250), Uniform(-30, 290));
    if (r <= 7)
      return Wrap(CellX(Uniform(0, 3)) + Uniform(-25, 24), CellY(Uniform(0, 3)) + Uniform(-25, 24));
    if (r == 8) return {Uniform(0, 65535), Uniform(0, 65535)};
    const POINT b = ButtonCenter(Uniform(0, kButtonCount - 1));
    return {static_cast<int>(b.x), static_cast<int>(b.y)};
  }

  // The dialogs a press opens: Victory, About and Results are confirmed; the name dialog gets
  // a name, an empty name (and its message box), or Cancel.
  void AnswerDialog(HWND dialog, const std::string& caption) {
    if (caption != "Top 10 result") {
      Click(dialog, IDOK);
      return;
    }
    switch (std::uniform_int_distribution<int>(0, 3)(answers_)) {
      case 0:
        Click(dialog, IDCANCEL);
        break;
      case 1:
        SetDlgItemTextA(dialog, IDC_NAME_EDIT, "");
        Click(dialog, IDOK);
        break;
      default:
        accepted_ = "Soak " + std::to_string(++names_);
        SetDlgItemTextA(dialog, IDC_NAME_EDIT, accepted_.c_str());
        Click(dialog, IDOK);
        break;
    }
  }

  void Move(Point p) {
    const int before = inputState.cursorDir;
    MoveTo(window, p.x, p.y);
    PumpMessages();
    int col, row, want = NoMove;
    if (running_ && CellAt(received.x, received.y, &col, &row))
      want = model_.DirectionFor(col, row);
    EXPECT_EQ(inputState.cursorDir, want);
    if (want != before) {
      EXPECT_EQ(GetCursor(), PointerFor(want)) << "direction " << want;
    }
  }

  void Press(Point p) {
    const int button = ButtonIndex(p.x, p.y);
    if (button == CloseButton) return Move(p);  // the soak keeps its window
    // Few About and Results dialogs: each costs the time a dialog takes to come and go.
    if ((button == AboutButton || button == ResultsButton) && Uniform(0, 7) != 0) return Move(p);
    int col = -1, row = -1;
    const bool onCell = CellAt(p.x, p.y, &col, &row);
    const size_t seenBefore = robot_->seen.size();
    const ScoreTable tableBefore = scoreTable;
    const int ticks = received.ticks - ticksAtStart_;
    accepted_.clear();

    const LRESULT result = PressAt(window, p.x, p.y);

    std::vector<std::string> opened(robot_->seen.begin() + seenBefore, robot_->seen.end());
    if (button != -1) {
      EXPECT_EQ(result, 1);
      if (button == NewGameButton) {
        model_ = board;
        running_ = true;
        ticksAtStart_ = received.ticks;
        history_.clear();
        historyKnown_ = false;
        EXPECT_TRUE(opened.empty());
      } else if (button == MinimiseButton) {
        EXPECT_TRUE(IsIconic(window));
        ShowWindow(window, SW_RESTORE);
      } else {
        EXPECT_EQ(opened, std::vector<std::string>{button == AboutButton ? "About Zelvo"
                                                                         : "Top Game Scores"});
      }
      return;
    }
    if (running_ && onCell) {
      EXPECT_EQ(result, 1);
      const MoveDir d = model_.DirectionFor(col, row);
      if (d == NoMove) {
        EXPECT_TRUE(opened.empty());
        return;
      }
      if (!history_.empty() && history_.back() == std::make_pair(col, row))
        history_.pop_back();  // the last slide undone
      else
        history_.push_back({model_.gapCol, model_.gapRow});
      if (!model_.Move(d)) {
        EXPECT_TRUE(opened.empty());
        return;
      }
      CheckFinish(opened, tableBefore, ticks);
      return;
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(inputState.dragging);
    EXPECT_EQ(GetCapture(), window);
    EXPECT_TRUE(opened.empty());
    ++drags_;
  }

  void CheckFinish(const std::vector<std::string>& opened, const ScoreTable& tableBefore,
                   int ticks) {
    ++solves_;
    running_ = false;
    history_.clear();
    historyKnown_ = false;
    EXPECT_FALSE(gameState.running);
    EXPECT_EQ(gameState.finishSeconds, ticks);
    EXPECT_FALSE(KillTimer(window, 0)) << "the game's timer outlived the game";
    const bool qualifies = tableBefore.Qualifies(ticks);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), "Victory!!!");
    bool named = false;
    for (size_t i = 1; i < opened.size(); ++i) {
      EXPECT_TRUE(opened[i] == "Top 10 result" || opened[i] == "Zelvo") << opened[i];
      named = named || opened[i] == "Top 10 result";
    }
    EXPECT_EQ(named, qualifies);
    ScoreTable wanted = tableBefore;
    if (!accepted_.empty()) {
      wanted.Insert(accepted_.c_str(), ticks);
      EXPECT_STREQ(gameState.lastName, accepted_.c_str());
    }
    EXPECT_TRUE(SameTable(scoreTable, wanted));
  }

  // New game, and then a board a few slides from solved whose way back the soak knows.
  void StartSteeredGame() {
    const POINT at = ButtonCenter(NewGameButton);
    Press({static_cast<int>(at.x), static_cast<int>(at.y)});
    board.Reset();
    history_.clear();
    const int slides = Uniform(1, 8);
    while (static_cast<int>(history_.size()) < slides || board.IsSolved()) {
      const int col = board.gapCol + Uniform(-1, 1), row = board.gapRow + Uniform(-1, 1);
      if (col < 0 || col >= kBoardSize || row < 0 || row >= kBoardSize) continue;
      const MoveDir d = board.DirectionFor(col, row);
      if (d == NoMove || (!history_.empty() && history_.back() == std::make_pair(col, row)))
        continue;
      history_.push_back({board.gapCol, board.gapRow});
      board.Move(d);
    }
    model_ = board;
    historyKnown_ = true;
    InvalidateRect(window, nullptr, FALSE);
    ++steered_;
  }

  // A slide that undoes the last one, or one next to the gap.
  void Steer() {
    if (running_ && historyKnown_ && !history_.empty()) {
      const std::pair<int, int> cell = history_.back();
      return Press({CellX(cell.first), CellY(cell.second)});
    }
    if (!running_ || Uniform(0, 9) == 0) return StartSteeredGame();
    static const int kAround[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const int* o = kAround[Uniform(0, 3)];
    Press(Wrap(CellX(model_.gapCol + o[0]), CellY(model_.gapRow + o[1])));
  }

  void CheckInvariants() {
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(WellFormed(board));
    EXPECT_TRUE(SameBoard(board, model_));
    EXPECT_EQ(gameState.running, running_);
    EXPECT_EQ(gameState.elapsedSeconds, running_ ? received.ticks - ticksAtStart_ : 0);
    EXPECT_EQ(inputState.hoverButton, received.moved ? ButtonIndex(received.x, received.y) : -1);
    if (inputState.dragging) {
      EXPECT_EQ(GetCapture(), window) << "dragging without the capture";
    }
    for (const std::string& s : robot_->seen)
      EXPECT_FALSE(s.rfind("unexpected", 0) == 0 || s.rfind("stuck", 0) == 0) << s;
  }

  // The board as the window shows it now, drawn by the moves themselves with no repaint asked
  // for; only while the whole window is on the screen, where every pixel of it is kept.
  void CheckBoardAsShown() {
    RECT frame, desktop;
    GetWindowRect(window, &frame);
    GetWindowRect(GetDesktopWindow(), &desktop);
    if (IsIconic(window) || frame.left < desktop.left || frame.top < desktop.top ||
        frame.right > desktop.right || frame.bottom > desktop.bottom)
      return;
    const Picture wanted = running_ ? WithTiles(IdleWindowPicture(), model_) : IdleWindowPicture();
    EXPECT_TRUE(SamePixels(CaptureClient(window), wanted, kBoardArea));
    ++boards_;
  }

  // The whole picture after a full repaint, with the window brought back on the screen (and
  // a drag ended first, or the pointer would take the window away again).
  void CheckPicture() {
    if (inputState.dragging) ReleaseAt(window, 0, 0);
    SetWindowPos(window, HWND_TOP, kHomeX, kHomeY, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    PumpMessages();
    Repaint();
    const Picture wanted = running_ ? WithTiles(IdleWindowPicture(), model_) : IdleWindowPicture();
    EXPECT_TRUE(SamePixels(CaptureClient(window), wanted, kWholeWindow, {kTimerStrip}));
    ++pictures_;
  }

  std::mt19937 random_{kSeed};
  std::mt19937 answers_{kSeed + 1};
  std::unique_ptr<DialogRobot> robot_;
  Board model_;
  bool running_ = false;
  int ticksAtStart_ = 0;
  // The cells the gap came from, last slide last: pressing them in turn solves a steered game.
  std::vector<std::pair<int, int>> history_;
  bool historyKnown_ = false;
  std::string accepted_;
  int names_ = 0, solves_ = 0, steered_ = 0, drags_ = 0, boards_ = 0, pictures_ = 0;
};

TEST_F(Soak, RandomMessagesKeepBoardInputAndGameConsistent) {
  const DWORD start = GetTickCount();
  int steps = 0;
  std::string last;
  for (; steps < kMaxSteps && GetTickCount() - start < kMaxMilliseconds; ++steps) {
    const int kind = Uniform(0, 99);
    const Point p = RandomPoint();
    char what[64];
    std::snprintf(what, sizeof what, "step %d, kind %d at %d,%d", steps, kind, p.x, p.y);
    SCOPED_TRACE(what);
    if (kind < 40) {
      Move(p);
    } else if (kind < 62) {
      Press(p);
    } else if (kind < 72) {
      ReleaseAt(window, p.x, p.y);
      EXPECT_FALSE(inputState.dragging);
      EXPECT_NE(GetCapture(), window);
    } else if (kind < 75) {
      const POINT at = ButtonCenter(NewGameButton);
      Press({static_cast<int>(at.x), static_cast<int>(at.y)});
    } else if (kind < 85) {
      // The game's timer exists only during a game, so its ticks come only then.
      if (running_) {
        EXPECT_EQ(SendMessageA(window, WM_TIMER, 0, 0), 0);
      } else {
        Move(p);
      }
    } else {
      Steer();
    }
    PumpMessages();
    CheckInvariants();
    if (steps % kBoardEvery == kBoardEvery - 1) CheckBoardAsShown();
    if (steps % kPictureEvery == kPictureEvery - 1) CheckPicture();
    if (HasFailure()) {
      ADD_FAILURE() << "the soak stopped at " << what;
      break;
    }
  }
  std::printf(
      "soak: %d steps in %lu ms, %d steered games, %d solves, %d names, %d drags, %d boards, %d "
      "pictures\n",
      steps, static_cast<unsigned long>(GetTickCount() - start), steered_, solves_, names_, drags_,
      boards_, pictures_);
  EXPECT_GT(solves_, 0) << "no game was solved, so the end of a game was never exercised";
}

}  // namespace
