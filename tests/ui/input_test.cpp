// The pointer on the main window, through real messages: sliding tiles, the end of a game,
// dragging the window, New game, and the pointer's shape.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "game/globals.h"
#include "game/layout.h"
#include "ui_support.h"
#include "win32/input.h"

namespace {

// A game whose gap is at column 1, row 1, so that it has a neighbour on every side.
Board GapInside() { return BoardAfter({MoveDown, MoveRight, MoveDown, MoveRight}); }

using Input = MainWindowTest;

// Each case starts again from the same board and presses one neighbour of the gap. The move names
// the way the tile slides, so the tile above the gap moves down.
TEST_F(Input, APressOnATileNextToTheGapSlidesItAndRedrawsOnlyTheTwoCells) {
  struct {
    int col, row;
    MoveDir move;
  } cases[] = {
      {1, 0, MoveDown},   // above the gap
      {2, 1, MoveLeft},   // right of it
      {1, 2, MoveUp},     // below it
      {0, 1, MoveRight},  // left of it
  };
  // From the solved board, with its gap at column 3, row 3, each slide moves the gap the opposite
  // way to the tile: down to (3,2), right to (2,2), down to (2,1), right to (1,1).
  const Board start = GapInside();
  for (const auto& c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.col) + "," + std::to_string(c.row));
    ShowRunningGame(start);
    const Picture before = CaptureClient(window);
    Board expected = start;
    expected.Move(c.move);

    // In these tests a press answers 1 when a tile, the gap or a button takes it, and 0 when it
    // starts a drag of the window.
    EXPECT_EQ(PressAt(window, CellX(c.col), CellY(c.row)), 1);

    EXPECT_TRUE(SameBoard(board, expected));
    const Picture after = CaptureClient(window);
    const Rect clicked = CellRect(c.col, c.row), oldGap = CellRect(start.gapCol, start.gapRow);
    // Everything outside the two cells must match the earlier picture; the two cells are then
    // compared with a picture built from the expected board.
    EXPECT_TRUE(SamePixels(after, before, kWholeWindow, {clicked, oldGap}));
    const Picture wanted = WithTiles(IdleWindowPicture(), expected);
    EXPECT_TRUE(SamePixels(after, wanted, clicked));  // now the gap: the background's square
    EXPECT_TRUE(SamePixels(after, wanted, oldGap));   // the tile that slid
    EXPECT_FALSE(inputState.dragging);
    EXPECT_TRUE(gameState.running);
  }
}

// During a game the whole board takes the press, even where no tile can slide: the answer is still
// 1, and the window is neither dragged nor given the capture. The far corner at 209, 249 is the
// last point on the board, as the drag test presses 210 and 250 as points beyond it.
TEST_F(Input, APressOnTheGapOrATileAwayFromItChangesNothing) {
  struct {
    const char* what;
    int x, y;
  } cases[] = {
      {"the gap", CellX(1), CellY(1)},
      {"a diagonal neighbour", CellX(0), CellY(0)},
      {"two along the row", CellX(3), CellY(1)},
      {"two down the column", CellX(1), CellY(3)},
      {"the far corner", 209, 249},
  };
  const Board start = GapInside();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShowRunningGame(start);
    const Picture before = CaptureClient(window);
    EXPECT_EQ(PressAt(window, c.x, c.y), 1);
    EXPECT_TRUE(SameBoard(board, start));
    EXPECT_TRUE(SamePixels(CaptureClient(window), before, kWholeWindow));
    EXPECT_FALSE(inputState.dragging);
    EXPECT_NE(GetCapture(), window);
  }
}

// With a fresh score table the limit lies between 9999 seconds, which asks for a name, and 10000,
// which does not.
TEST_F(Input, TheSolvingPressEndsTheGameAndAsksForANameOnlyForATopTenTime) {
  struct {
    int seconds;
    bool qualifies;
  } cases[] = {{5, true}, {9999, true}, {10000, false}, {123456, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("finished at " + std::to_string(c.seconds));
    scoreTable = ScoreTable();
    const POINT newGame = ButtonCenter(NewGameButton);
    // Pressing New game sets the real timer, which the KillTimer check below needs: without it
    // that check would pass with no timer ever having been set. The next line then swaps in the
    // nearly solved board and the chosen time.
    ASSERT_EQ(PressAt(window, newGame.x, newGame.y), 1);  // a real game, with its timer
    ShowRunningGame(BoardAfter({MoveDown}), c.seconds);   // one slide from solved

    DialogRobot robot;
    // Starts as true so that the check below also fails if the handler never runs. The robot's
    // steps are set up before the press because the dialogs are answered before PressAt returns.
    bool runningDuringVictory = true;
    robot.Then("Victory!!!", [&](HWND dialog) {
      runningDuringVictory = gameState.running;
      Click(dialog, IDOK);
    });
    if (c.qualifies) {
      robot.Then("Top 10 result", [&](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_NAME_EDIT, "Solver");
        Click(dialog, IDOK);
      });
    }

    // The one slide took the tile from row 2 down to row 3 and left the gap above it, so pressing
    // it at column 3, row 3 sends it back up and solves the board.
    EXPECT_EQ(PressAt(window, CellX(3), CellY(3)), 1);

    const std::vector<std::string> wantSeen =
        c.qualifies ? std::vector<std::string>{"Victory!!!", "Top 10 result"}
                    : std::vector<std::string>{"Victory!!!"};
    // Compares the whole list in order, so a missing name dialog fails as well as a missing
    // victory message.
    EXPECT_EQ(robot.seen, wantSeen);
    EXPECT_FALSE(runningDuringVictory);
    EXPECT_TRUE(board.IsSolved());
    EXPECT_FALSE(gameState.running);
    // The finishing time is kept apart from the running count, which goes back to 0.
    EXPECT_EQ(gameState.finishSeconds, c.seconds);
    EXPECT_EQ(gameState.elapsedSeconds, 0);
    // KillTimer succeeds only when the timer exists, so its result shows whether the game had
    // already stopped it.
    EXPECT_FALSE(KillTimer(window, 0)) << "the game's timer is still there";
    ScoreTable wantTable;
    if (c.qualifies) wantTable.Insert("Solver", c.seconds);
    EXPECT_TRUE(SameTable(scoreTable, wantTable));
    // The whole window was repainted: the board and the timer are gone.
    UpdateWindow(window);
    EXPECT_TRUE(SamePixels(CaptureClient(window), IdleWindowPicture(), kWholeWindow));
  }
}

// Without a game even the board is a place to drag from; during one, only points off the board and
// off the buttons are.
TEST_F(Input, APressOffTheButtonsAndOffAGameStartsADragThatTheReleaseEnds) {
  struct {
    const char* what;
    bool running;
    int x, y;
  } cases[] = {
      {"the board with no game", false, CellX(1), CellY(2)},
      {"the timer strip with no game", false, 100, 40},
      {"the window's corner", false, 0, 0},
      {"right of the board during a game", true, 210, 100},
      {"below the board during a game", true, 100, 250},
      {"the timer strip during a game", true, 100, 40},
      {"the bar between the buttons during a game", true, 150, 20},
      {"a large x", true, 65535, 20},
      {"a large y", true, 20, 65535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets the flag and the board directly, without drawing, since only the state is checked here.
    gameState.running = c.running;
    board = GapInside();
    const Board start = board;
    EXPECT_EQ(PressAt(window, c.x, c.y), 0);
    EXPECT_TRUE(inputState.dragging);
    EXPECT_EQ(GetCapture(), window);
    // The offset is the pressed point in client coordinates, kept as it was read: 65535 stays
    // 65535 and does not become -1.
    EXPECT_EQ(inputState.dragOffset.x, c.x);
    EXPECT_EQ(inputState.dragOffset.y, c.y);
    EXPECT_TRUE(SameBoard(board, start));
    ReleaseAt(window, c.x, c.y);
    EXPECT_FALSE(inputState.dragging);
    // The release must give up the capture too, or the window would go on receiving the pointer's
    // messages from elsewhere.
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// The pressed point has to stay under the pointer, so the window's corner is the pointer's screen
// position less the offset: a pointer at 200, 150 puts it at 140, 50. The message carries the same
// client point throughout, so the new place can only come from the pointer itself.
TEST_F(Input, TheWindowFollowsThePointerOnlyDuringADrag) {
  ASSERT_EQ(PressAt(window, 60, 100), 0);
  SetCursorPos(200, 150);
  POINT pointer;
  // Read back rather than assumed, because the system keeps the pointer within the screen.
  GetCursorPos(&pointer);
  MoveTo(window, 60, 100);
  RECT frame;
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.left, pointer.x - 60);
  EXPECT_EQ(frame.top, pointer.y - 100);

  ReleaseAt(window, 60, 100);
  // If the drag were still on, this pointer would take the window to 240, 120.
  SetCursorPos(300, 220);
  MoveTo(window, 60, 100);
  RECT still;
  GetWindowRect(window, &still);
  EXPECT_EQ(still.left, frame.left);
  EXPECT_EQ(still.top, frame.top);
}

// Whether top-level window `a` is above `b` in the system's order of windows.
bool IsAbove(HWND a, HWND b) {
  // GW_HWNDNEXT steps to the next window below, so the walk goes down from `a` and ends with null
  // at the bottom. A window is not above itself.
  for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == b) return true;
  return false;
}

// The game's window active, and another shown over it without taking the activation (as a
// notification does): the press that starts a drag activates nothing new, and the drag itself
// brings the window to the front.
TEST_F(Input, ADragBringsTheWindowToTheFront) {
  RECT frame;
  GetWindowRect(window, &frame);
  // Made with the game window's own frame, so it covers it, and without WS_VISIBLE, so it appears
  // only when SetWindowPos shows it.
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, frame.left, frame.top,
                               frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  // Activation comes first, since activating the window also raises it. The other window is then
  // put on top with SWP_NOACTIVATE, which leaves the game's window active but behind.
  SetActiveWindow(window);
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Both conditions must hold before the press; otherwise the final order would prove nothing
  // about the drag.
  ASSERT_EQ(GetActiveWindow(), window);
  ASSERT_TRUE(IsAbove(other, window));

  ASSERT_EQ(PressAt(window, 60, 100), 0);
  SetCursorPos(200, 150);
  MoveTo(window, 60, 100);
  ReleaseAt(window, 60, 100);
  EXPECT_TRUE(IsAbove(window, other)) << "the dragged window stayed behind the other";
  DestroyWindow(other);
}

// The system tells a window at once when it loses the capture, so the drag must be over without
// any button release being sent.
TEST_F(Input, ADragEndsWhenTheWindowLosesTheCapture) {
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  struct {
    const char* what;
    HWND taker;  // null: the capture is simply released
  } cases[] = {{"another window takes it", other}, {"it is released", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(PressAt(window, 60, 100), 0);
    ASSERT_TRUE(inputState.dragging);
    if (c.taker)
      SetCapture(c.taker);
    else
      ReleaseCapture();
    EXPECT_FALSE(inputState.dragging);
    // When another window took the capture it must still have it: ending the drag may not release
    // a capture that is no longer the window's own.
    EXPECT_EQ(GetCapture(), c.taker);
    // Clears the other window's capture so that the next case starts with none.
    ReleaseCapture();
  }
  DestroyWindow(other);
}

// Run both from a stopped board and from a game at 57 seconds, since the button must start a count
// from 0 either way.
TEST_F(Input, NewGameScramblesRestartsTheCountAndKeepsItsOwnHighlight) {
  struct {
    const char* what;
    bool running;
  } cases[] = {{"with no game", false}, {"during a game", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Board before;
    before.ShuffleWithSeed(12345);
    if (c.running)
      ShowRunningGame(before, 57);
    else
      board = before;
    const POINT at = ButtonCenter(NewGameButton);
    MoveTo(window, 150, 20);  // from off the buttons onto New game: it lights up
    MoveTo(window, at.x, at.y);

    EXPECT_EQ(PressAt(window, at.x, at.y), 1);

    EXPECT_TRUE(gameState.running);
    EXPECT_EQ(gameState.elapsedSeconds, 0);
    // Finding the timer also stops it, so it does not go on ticking while the picture is checked.
    EXPECT_TRUE(KillTimer(window, 0)) << "no game timer";
    EXPECT_TRUE(WellFormed(board));
    // The old board came from a fixed seed, so an unchanged board means that the press did not
    // shuffle.
    EXPECT_FALSE(SameBoard(board, before)) << "not scrambled anew";
    EXPECT_FALSE(inputState.dragging);
    UpdateWindow(window);
    const Picture shown = CaptureClient(window);
    // The pointer has not left the button, so the repaint for the new game must still show it lit.
    const Picture wanted = WithTiles(WithHoverButton(IdleWindowPicture(), NewGameButton), board);
    // The timer strip is left out here because the count is drawn in it; the lines below check it
    // by the width of its text.
    EXPECT_TRUE(SamePixels(shown, wanted, kWholeWindow, {kTimerStrip}));
    const TimerTextBox t = FindTimerTextBox(shown, IdleWindowPicture());
    EXPECT_TRUE(t.found);
    EXPECT_EQ(t.box.right - t.box.left, TimerTextExtent(window, 0).cx)
        << "the count shown is not 0";
  }
}

// The path goes from arrows to the plain pointer and back, so a shape left over from an earlier
// step shows up as a failure.
TEST_F(Input, ThePointerShowsTheWayTheTileUnderItWouldSlide) {
  const HMODULE module = GetModuleHandleA(nullptr);
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  // LoadCursor returns the same handle each time for a shared cursor, so shapes can be compared by
  // handle.
  auto Arrow = [&](int id) { return LoadCursorA(module, MAKEINTRESOURCEA(id)); };
  struct {
    const char* what;
    int x, y;
    HCURSOR want;
  } path[] = {
      {"above the gap", CellX(1), CellY(0), Arrow(IDCUR_ARROW_DOWN)},
      {"right of the gap", CellX(2), CellY(1), Arrow(IDCUR_ARROW_LEFT)},
      {"below the gap", CellX(1), CellY(2), Arrow(IDCUR_ARROW_UP)},
      {"left of the gap", CellX(0), CellY(1), Arrow(IDCUR_ARROW_RIGHT)},
      {"the gap", CellX(1), CellY(1), arrow},
      {"a diagonal", CellX(2), CellY(2), arrow},
      {"above the gap again", CellX(1), CellY(0), Arrow(IDCUR_ARROW_DOWN)},
      {"off the board", 5, 5, arrow},
      {"left of the gap again, at its corner", 10, 100, Arrow(IDCUR_ARROW_RIGHT)},
      {"a large x", 65535, 100, arrow},
  };
  // A missing cursor resource would give null, which would equal the empty pointer set below and
  // let a step pass.
  for (HCURSOR c : {Arrow(IDCUR_ARROW_DOWN), Arrow(IDCUR_ARROW_LEFT), Arrow(IDCUR_ARROW_UP),
                    Arrow(IDCUR_ARROW_RIGHT)})
    ASSERT_NE(c, nullptr);
  ShowRunningGame(GapInside());
  // Starts with no shape, so the first move has to set one.
  SetCursor(nullptr);
  for (const auto& step : path) {
    SCOPED_TRACE(step.what);
    MoveTo(window, step.x, step.y);
    EXPECT_EQ(GetCursor(), step.want);
  }

  // With no game the tiles do not slide, and the pointer is the arrow over them.
  MoveTo(window, CellX(1), CellY(0));
  ASSERT_EQ(GetCursor(), Arrow(IDCUR_ARROW_DOWN));
  // Only the flag changes: the same point over the same tile must now give the plain arrow.
  gameState.running = false;
  MoveTo(window, CellX(1), CellY(0));
  EXPECT_EQ(GetCursor(), arrow);
}

// Another window (an edit box, a dialog) may have left its shape on the screen: the window
// sets its own when the pointer comes over it, even if the move code is the one it last chose.
TEST_F(Input, WmSetCursorOverTheClientAreaSetsTheShapeForWhatIsUnderThePointer) {
  const HMODULE module = GetModuleHandleA(nullptr);
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  const HCURSOR beam = LoadCursorA(nullptr, IDC_IBEAM);
  auto Arrow = [&](int id) { return LoadCursorA(module, MAKEINTRESOURCEA(id)); };
  struct {
    const char* what;
    bool running;
    int x, y;
    HCURSOR want;
  } cases[] = {
      {"above the gap", true, CellX(1), CellY(0), Arrow(IDCUR_ARROW_DOWN)},
      {"left of the gap", true, CellX(0), CellY(1), Arrow(IDCUR_ARROW_RIGHT)},
      {"the gap", true, CellX(1), CellY(1), arrow},
      {"a button", true, ButtonCenter(AboutButton).x, ButtonCenter(AboutButton).y, arrow},
      {"a tile with no game", false, CellX(1), CellY(0), arrow},
  };
  // The move makes the window choose its shape, and the beam is then set behind its back.
  // WM_SETCURSOR must put the right shape back although the point, and so the move code, is
  // unchanged.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShowRunningGame(GapInside());
    gameState.running = c.running;
    MoveTo(window, c.x, c.y);  // the shape the window chose last, with its move code
    POINT screen = {c.x, c.y};
    ClientToScreen(window, &screen);
    // WM_SETCURSOR carries no coordinates, so the real pointer has to be at the point, converted
    // to screen coordinates.
    SetCursorPos(screen.x, screen.y);
    SetCursor(beam);
    // The low word of the last parameter is the hit-test code and the high word the mouse message;
    // an answer of 1 says that the shape has been set.
    EXPECT_EQ(SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              1);
    EXPECT_EQ(GetCursor(), c.want);
  }
  // Off the client area the system's handling chooses the shape: a sizing arrow on a corner.
  SetCursor(beam);
  SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(HTBOTTOMRIGHT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENWSE));
  SetCursorPos(5, 5);
}

// Mouse messages carry 16-bit coordinates. Read as signed, 65535 - 39 would be -40; here it has to
// count as 65496, far past every button and cell.
TEST_F(Input, CoordinatesThatReadAsLargeNumbersHitNothing) {
  struct {
    int x, y;
  } cases[] = {{65535, 20},       {20, 65535},       {65535, 65535},
               {65535 - 39, 100}, {100, 65535 - 39}, {32768, 32768}};
  const Board start = GapInside();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ShowRunningGame(start);
    // Lights a button first, so that the move to the large coordinates has a highlight to take
    // away.
    const POINT at = ButtonCenter(AboutButton);
    MoveTo(window, at.x, at.y);
    MoveTo(window, c.x, c.y);
    // -1 stands for no button under the pointer.
    EXPECT_EQ(inputState.hoverButton, -1);
    EXPECT_EQ(inputState.cursorDir, static_cast<int>(NoMove));
    // The window must look as it did with no button lit; the timer strip is left out because the
    // count is drawn there.
    EXPECT_TRUE(SamePixels(CaptureClient(window), WithTiles(IdleWindowPicture(), start),
                           kWholeWindow, {kTimerStrip}));
    EXPECT_EQ(PressAt(window, c.x, c.y), 0);  // a drag, not a slide
    EXPECT_TRUE(SameBoard(board, start));
    // Ends the drag that the press began, so that the next case starts without one.
    ReleaseAt(window, c.x, c.y);
  }
}

}  // namespace
