// What a screen reader reads of the main window, and the keyboard that reaches every control:
// read from the recording front end.
#include "game/accessibility.h"

#include <gtest/gtest.h>

#include <string>

#include "game/globals.h"
#include "game/input.h"
#include "game/layout.h"
#include "game/scene.h"
#include "tests/recording_window.h"

namespace {

// Drives the game with key presses, pointer presses, ticks and accessible presses, then checks
// what the nodes describe and what the recording front end logged in windowCalls, canvasCalls and
// announcements. Nodes are plain numbers: 0 to 4 are the buttons, 6 is the board, the cells follow
// row by row, and -1 stands for no focus. The tests share the game's globals and the three logs,
// so the fixture resets them before each test, and many tests clear a log again just before the
// step they check. The window handle is a made-up number that is only passed along here.
GameWindow* const kWindow = reinterpret_cast<GameWindow*>(0x1234);

// A key press with `modifiers` held.
Answer Key(GameKey key, unsigned modifiers = 0) { return KeyPress(kWindow, {key, modifiers}); }
// Shift+Tab.
Answer BackTab() { return Key(KeyTab, ModShift); }

// Tests that loop over cases call SetUp again by hand, so that each case starts from reset globals
// and empty logs and nothing carries over from the case before.
class Accessible : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    victoryClosesAtOnce = true;
    windowCalls.clear();
    canvasCalls.clear();
    announcements.clear();
  }
  void TearDown() override { ResetGlobals(); }

  // A running game one move from solved: the gap at column 2, row 3; the tile right of it
  // (15) slides left to solve it.
  void RunGameOneMoveFromSolved() {
    // Reset comes after StartGame, so the layout is known whatever board the start dealt.
    // MoveRight then slides 15 from column 2 into the gap at column 3. Both logs are cleared last,
    // which drops the start's own calls; canvasCalls is not cleared here.
    StartGame(kWindow);
    board.Reset();
    board.Move(MoveRight);
    windowCalls.clear();
    announcements.clear();
  }

  // Returning a std::string makes EXPECT_EQ compare characters and not addresses, and the copy
  // outlives the temporary node.
  std::string Name(int node) { return DescribeAccessible(node).name; }
  std::string Description(int node) { return DescribeAccessible(node).description; }
};

// One string for four edges: a single comparison covers the whole rectangle, and a failure prints
// it in full, as in "10 50 210 250".
std::string RectText(const Rect& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
         " " + std::to_string(r.bottom);
}

TEST_F(Accessible, TheButtonsReadLeftToRightByTheirNamesAtTheirPictures) {
  const struct {
    const char* name;
    int button;
  } expected[] = {{"New game", NewGameButton},
                  {"Results", ResultsButton},
                  {"About", AboutButton},
                  {"Minimise", MinimiseButton},
                  {"Close", CloseButton}};
  // Below any left edge in the window, so the first button passes the order check too.
  int lastLeft = -1;
  for (int node = 0; node < kAccessibleButtonCount; ++node) {
    const AccessibleNode n = DescribeAccessible(node);
    EXPECT_EQ(n.role, AccessibleButton) << node;
    EXPECT_EQ(std::string(n.name), expected[node].name);
    EXPECT_EQ(n.button, expected[node].button);
    EXPECT_EQ(RectText(n.box), RectText(ButtonArea(n.button)));
    EXPECT_GT(n.box.left, lastLeft) << "reading order is the button bar's, from the left";
    lastLeft = n.box.left;
    EXPECT_TRUE(n.focusable);
    EXPECT_NE(std::string(n.description), "");
    // The way back: a button's identifier must lead to the same node that described it.
    EXPECT_EQ(AccessibleButtonNode(n.button), node);
  }
}

TEST_F(Accessible, TheBoardIsAGridOfSixteenCellsRowByRowEachNamedByItsTileOrAsTheGap) {
  EXPECT_EQ(DescribeAccessible(kAccessibleBoard).role, AccessibleGrid);
  EXPECT_EQ(Name(kAccessibleBoard), "Board");
  EXPECT_EQ(RectText(DescribeAccessible(kAccessibleBoard).box), "10 50 210 250");
  // Before the first game the board shows the artwork: no tiles.
  for (int node = kAccessibleFirstCell; node < kAccessibleNodeCount; ++node) {
    EXPECT_EQ(Name(node), "Empty") << node;
    EXPECT_FALSE(DescribeAccessible(node).canSlide);
  }
  RunGameOneMoveFromSolved();  // 1..15 in order but the gap at column 2, row 3
  // Columns and rows count from 0 here but from 1 in the descriptions. With the gap at column 2,
  // row 3, only its neighbours can slide, each toward the gap: 15 from its right goes left, 14
  // from its left goes right, 11 from above goes down. The other cells' descriptions end after the
  // column.
  const struct {
    int col, row;
    const char* name;
    const char* description;
    bool canSlide;
  } cases[] = {
      {0, 0, "Tile 1", "Row 1, column 1", false},
      {3, 0, "Tile 4", "Row 1, column 4", false},
      {0, 1, "Tile 5", "Row 2, column 1", false},
      {2, 3, "Gap", "Row 4, column 3", false},
      {3, 3, "Tile 15", "Row 4, column 4, slides left", true},
      {1, 3, "Tile 14", "Row 4, column 2, slides right", true},
      {2, 2, "Tile 11", "Row 3, column 3, slides down", true},
  };
  for (const auto& c : cases) {
    const int node = AccessibleCellNode(c.col, c.row);
    const AccessibleNode n = DescribeAccessible(node);
    EXPECT_EQ(n.role, AccessibleCell);
    EXPECT_EQ(std::string(n.name), c.name) << c.col << " " << c.row;
    EXPECT_EQ(std::string(n.description), c.description);
    EXPECT_EQ(n.canSlide, c.canSlide) << c.name;
    EXPECT_EQ(n.col, c.col);
    EXPECT_EQ(n.row, c.row);
    EXPECT_EQ(RectText(n.box), RectText(CellRect(c.col, c.row)));
    EXPECT_FALSE(n.focusable) << "the board takes the focus, and the arrows play in it";
  }
  // Column 0, row 1 is 1 * 4 + 0 = 4 cells after the first. Counting column by column would give
  // 1.
  EXPECT_EQ(AccessibleCellNode(0, 1), kAccessibleFirstCell + 4) << "row by row";
}

TEST_F(Accessible, TheTimerReadsTheTimerTextWhileAGameRuns) {
  EXPECT_EQ(DescribeAccessible(kAccessibleTimer).role, AccessibleTimer);
  EXPECT_EQ(Name(kAccessibleTimer), "No game: press New game (F2) to play");
  StartGame(kWindow);
  // Each tick counts one second, so two of them make the text read 2.
  Tick(kWindow);
  Tick(kWindow);
  EXPECT_EQ(Name(kAccessibleTimer), "Time elapsed - 2");
  EXPECT_EQ(RectText(DescribeAccessible(kAccessibleTimer).box), "40 29 180 50");
}

TEST_F(Accessible, AMoveRenamesItsTwoCellsAndIsAnnounced) {
  RunGameOneMoveFromSolved();
  board.Move(MoveRight);  // the gap to column 1: 14 and 15 right of it
  announcements.clear();
  // The cell at column 2 now holds 14, with the gap on its left. One pixel in from the corner is
  // inside the cell, so the press slides 14 left into column 1.
  const Rect tile = CellRect(2, 3);
  const Answer answer = PointerPress(kWindow, tile.left + 1, tile.top + 1);
  ASSERT_EQ(answer.kind, AnswerTaken);
  EXPECT_EQ(Name(AccessibleCellNode(1, 3)), "Tile 14");
  EXPECT_EQ(Name(AccessibleCellNode(2, 3)), "Gap");
  EXPECT_TRUE(OkSequence(announcements, {"Tile 14 slid left"}, "announcements"));
  int nodes[kAccessibleNodeCount];
  // MoveChangeOf takes the cell the tile went to, then the cell it left. The nodes come back in
  // the other order: the vacated cell, now the gap, first.
  ASSERT_EQ(NodesChangedBy(MoveChangeOf(1, 3, 2, 3), nodes), 2);
  EXPECT_EQ(nodes[0], AccessibleCellNode(2, 3));
  EXPECT_EQ(nodes[1], AccessibleCellNode(1, 3));
  ASSERT_EQ(NodesChangedBy(TickChangeOf(), nodes), 1);
  EXPECT_EQ(nodes[0], kAccessibleTimer);
}

TEST_F(Accessible, TheStartTheWinAndATopTenResultAreAnnounced) {
  StartGame(kWindow);
  EXPECT_TRUE(OkSequence(announcements,
                         {"New game started: the arrow keys slide a tile into the gap"},
                         "announcements"));
  // Clears the start's announcement, so the list checked below holds only what the win says.
  RunGameOneMoveFromSolved();
  for (int i = 0; i < 42; ++i) Tick(kWindow);
  windowCalls.clear();
  // Slides 15 from column 3 into the gap at column 2, which solves the board and so ends the game
  // within this one key press.
  EXPECT_EQ(Key(KeyLeft).kind, AnswerTaken);
  // The default table's times are 1000 to 10000: 42 seconds is the first.
  EXPECT_TRUE(OkSequence(announcements,
                         {"Solved in 42 seconds! Congratulations - you've made this!",
                          "Your time is number 1 of the top 10 results"},
                         "announcements"));
  // The order matters here: the last move is shown and the timer killed before the first dialog
  // opens, and the dialog for the table's entry comes after the one for the win.
  EXPECT_TRUE(OkSequence(windowCalls,
                         {"move 3 3 into 2 3", "kill timer", "repaint all", "dialog 152",
                          "dialog 153"},
                         "window"));
}

TEST_F(Accessible, ATopTenPlaceComesAfterEveryTimeAsFast) {
  // Against the default times 1000, 2000 and so on, 1000 ties with the first entry and goes behind
  // it, while 1500 falls between the first two. Both are number 2. The elapsed time is set
  // directly, which saves that many ticks.
  for (int seconds : {1000, 1500}) {
    SetUp();
    RunGameOneMoveFromSolved();
    gameState.elapsedSeconds = seconds;
    Key(KeyLeft);
    ASSERT_EQ(announcements.size(), 2u);
    EXPECT_EQ(announcements[1], "Your time is number 2 of the top 10 results") << seconds;
  }
  // A time that enters no table opens no name entry and announces no place.
  SetUp();
  RunGameOneMoveFromSolved();
  // Equal to the tenth default time, and qualifying takes a strictly smaller one, so only the win
  // itself is announced.
  gameState.elapsedSeconds = 10000;
  Key(KeyLeft);
  EXPECT_EQ(announcements.size(), 1u);
}

TEST_F(Accessible, F2AndNStartANewGameWhetherOrNotOneRuns) {
  for (GameKey key : {KeyF2, KeyN}) {
    for (bool running : {false, true}) {
      SetUp();
      // This also empties windowCalls, so the list below holds just the calls of the second start.
      // It is the same list in both cases: a restart sets the timer again without killing it
      // first.
      if (running) RunGameOneMoveFromSolved();
      EXPECT_EQ(Key(key).kind, AnswerTaken);
      EXPECT_TRUE(gameState.running);
      EXPECT_EQ(gameState.elapsedSeconds, 0);
      EXPECT_TRUE(OkSequence(windowCalls, {"timer 1000", "repaint 10 29 210 250"}, "window"));
    }
  }
}

TEST_F(Accessible, TabAndShiftTabMoveTheFocusThroughTheButtonsAndTheBoard) {
  EXPECT_EQ(FocusedNode(), -1) << "no focus before the first Tab";
  // Tab visits the five buttons, then the board, then wraps to the first button. The timer and the
  // single cells are no stops.
  const int order[] = {0, 1, 2, 3, 4, kAccessibleBoard, 0};
  int from = -1;
  for (int node : order) {
    EXPECT_EQ(Key(KeyTab).kind, AnswerTaken);
    EXPECT_EQ(FocusedNode(), node);
    EXPECT_TRUE(DescribeAccessible(node).focused);
    // On the first pass nothing had the focus, and -1 is no node to describe.
    if (from != -1) {
      EXPECT_FALSE(DescribeAccessible(from).focused);
    }
    EXPECT_EQ(windowCalls.back(), "focus " + std::to_string(from) + " to " + std::to_string(node));
    from = node;
  }
  // The loop above ended on node 0, so the first Shift+Tab wraps back to the board and the next
  // two go down through the buttons.
  for (int node : {kAccessibleBoard, 4, 3}) {
    EXPECT_EQ(BackTab().kind, AnswerTaken);
    EXPECT_EQ(FocusedNode(), node);
  }
  // Starts over with no focus, the one state in which Shift+Tab has no control to step back from.
  SetUp();
  BackTab();
  EXPECT_EQ(FocusedNode(), kAccessibleBoard) << "the first Shift+Tab goes to the last control";
}

TEST_F(Accessible, APlatformPutsTheFocusOnAControlOrTakesItOff) {
  SetFocus(kWindow, kAccessibleBoard);
  EXPECT_EQ(FocusedNode(), kAccessibleBoard);
  // Setting the focus where it already is logs nothing. The same goes for the timer below, which
  // takes no focus when there is none to lose, so four calls leave two entries in windowCalls.
  SetFocus(kWindow, kAccessibleBoard);
  SetFocus(kWindow, AccessibleCellNode(1, 1));  // no control of its own: off the controls
  EXPECT_EQ(FocusedNode(), -1);
  SetFocus(kWindow, kAccessibleTimer);
  EXPECT_EQ(FocusedNode(), -1);
  EXPECT_TRUE(OkSequence(windowCalls, {"focus -1 to 6", "focus 6 to -1"}, "window"));
  SetFocus(kWindow, 2);
  EXPECT_EQ(Key(KeyTab).kind, AnswerTaken);
  EXPECT_EQ(FocusedNode(), 3) << "Tab goes on from where the platform put the focus";
}

TEST_F(Accessible, SpaceAndEnterPressTheFocusedButton) {
  for (GameKey key : {KeySpace, KeyEnter}) {
    SetUp();
    // With no control focused the key is not taken, and no game starts.
    EXPECT_EQ(Key(key).kind, AnswerIgnored) << "nothing has the focus";
    EXPECT_FALSE(gameState.running);
    Key(KeyTab);  // New game
    windowCalls.clear();
    // New game is carried out at once by the key press itself. The other four buttons only answer
    // with an action, for the caller to carry out.
    EXPECT_EQ(Key(key).kind, AnswerTaken);
    EXPECT_TRUE(gameState.running) << "New game is the game's to start";
    EXPECT_TRUE(OkSequence(windowCalls, {"timer 1000", "repaint 10 29 210 250"}, "window"));
    // The next four, in the button bar's order, each answering its action.
    for (Action action : {ActionResults, ActionAbout, ActionMinimise, ActionClose}) {
      Key(KeyTab);
      const Answer answer = Key(key);
      EXPECT_EQ(answer.kind, AnswerTaken);
      EXPECT_EQ(answer.action, action);
    }
    // The focus is still on Close after the loop. The keypad's modifier does not stop Enter,
    // unlike the Shift that the next test holds with Space.
    EXPECT_EQ(Key(KeyEnter, ModKeypad).action, ActionClose) << "the keypad's Enter";
    Key(KeyTab);  // the board
    windowCalls.clear();
    EXPECT_EQ(Key(key).kind, AnswerTaken);
    // On the board the key is taken but does nothing to the window: only the arrows slide tiles.
    EXPECT_TRUE(windowCalls.empty());
  }
}

TEST_F(Accessible, TheNewKeysTakeNoModifierButTheirOwn) {
  const struct {
    KeyStroke stroke;
    bool taken;
  } cases[] = {
      {{KeyF2, ModCtrl}, false}, {{KeyF2, ModAlt}, false},  {{KeyN, ModShift}, true},
      {{KeyN, ModCtrl}, false},  {{KeyTab, ModCtrl}, false}, {{KeyTab, ModAlt}, false},
      {{KeySpace, ModShift}, false},
  };
  for (const auto& c : cases) {
    SetUp();
    // Puts the focus on New game, so that Space has a button it could press and is refused for its
    // modifier alone.
    KeyPress(kWindow, {KeyTab, 0});
    EXPECT_EQ(KeyPress(kWindow, c.stroke).kind == AnswerTaken, c.taken)
        << c.stroke.key << " with " << c.stroke.modifiers;
  }
}

TEST_F(Accessible, TheArrowsPlayWhereverTheFocusIs) {
  RunGameOneMoveFromSolved();
  // A second move away from solved: the gap is now at column 1, so the Left key below slides 14
  // without winning, and one move is all that is logged.
  board.Move(MoveRight);
  windowCalls.clear();
  Key(KeyTab);  // New game has the focus
  windowCalls.clear();
  EXPECT_EQ(Key(KeyLeft).kind, AnswerTaken);
  EXPECT_TRUE(OkSequence(windowCalls, {"move 2 3 into 1 3"}, "window"));
}

TEST_F(Accessible, AReadersPressOfAButtonOrACellIsAClicksOnIt) {
  // New game is started by the press itself and so answers no action. The other buttons return
  // theirs, as they do for the keyboard.
  EXPECT_EQ(PressAccessible(kWindow, AccessibleButtonNode(NewGameButton)), ActionNone);
  EXPECT_TRUE(gameState.running);
  const struct {
    int button;
    Action action;
  } cases[] = {{AboutButton, ActionAbout},
               {CloseButton, ActionClose},
               {MinimiseButton, ActionMinimise},
               {ResultsButton, ActionResults}};
  for (const auto& c : cases)
    EXPECT_EQ(PressAccessible(kWindow, AccessibleButtonNode(c.button)), c.action);
  RunGameOneMoveFromSolved();
  // The tile at column 0, row 0 is not beside the gap at column 2, row 3. The next press is on 15,
  // just right of the gap, which slides left, solves the board and stops the game.
  EXPECT_EQ(PressAccessible(kWindow, AccessibleCellNode(0, 0)), ActionNone);
  EXPECT_TRUE(windowCalls.empty()) << "a tile that cannot slide does nothing";
  EXPECT_EQ(PressAccessible(kWindow, AccessibleCellNode(3, 3)), ActionNone);
  EXPECT_TRUE(board.IsSolved());
  EXPECT_FALSE(gameState.running);
}

TEST_F(Accessible, TheFocusMarkIsPaintedOnlyOnceTabHasMovedTheFocus) {
  // No Tab has been pressed since the reset, so not one call of a full paint may draw the mark.
  PaintScene(nullptr, -1);
  for (const std::string& call : canvasCalls)
    EXPECT_EQ(call.find("focus mark"), std::string::npos) << call;
  canvasCalls.clear();
  Key(KeyTab);
  EXPECT_TRUE(OkSequence(windowCalls, {"focus -1 to 0"}, "window"));
  // New game's picture is 11, 11 to 56, 28: the mark two pixels inside it.
  DrawChange(nullptr, FocusChangeOf(-1, 0));
  // The mark's edges are 11 + 2, 11 + 2, 56 - 2 and 28 - 2. The picture is copied first, or it
  // would cover the mark, and the last four numbers limit the drawing to the button's area.
  EXPECT_TRUE(OkSequence(canvasCalls,
                         {"copy 143 at 0 0 to 11 11 56 28", "focus mark 13 13 54 26 in 11 11 56 28"},
                         "canvas"));
  canvasCalls.clear();
  PaintScene(nullptr, -1);
  // In a full paint the mark comes last, over everything else, limited only by the whole 220 by
  // 260 window.
  EXPECT_EQ(canvasCalls.back(), "focus mark 13 13 54 26 in 0 0 220 260");
}

TEST_F(Accessible, AChangeOverTheMarkedBoardDrawsTheMarkAgainInItsCells) {
  RunGameOneMoveFromSolved();
  BackTab();  // the board
  canvasCalls.clear();
  DrawChange(nullptr, FocusChangeOf(-1, kAccessibleBoard));
  EXPECT_EQ(canvasCalls.front(), "copy 150 at 10 50 to 10 50 210 250");
  EXPECT_EQ(canvasCalls.back(), "focus mark 12 52 208 248 in 10 50 210 250");
  // Two moves that cancel out: 14 goes right and comes back, which leaves the gap at column 2 and
  // the board as the change below describes it.
  board.Move(MoveRight);
  board.Move(MoveLeft);  // 14 from column 2 into the gap at column 1
  canvasCalls.clear();
  DrawChange(nullptr, MoveChangeOf(1, 3, 2, 3));
  // Cells are 50 pixels wide and the board starts at 10, 50, so column 2, row 3 is at 110, 200 and
  // column 1 at 60, 200. The vacated cell gets the background and the other its tile. Each copy
  // wipes out the part of the mark that crosses it, so the mark is drawn once more for each cell,
  // limited to that cell.
  EXPECT_TRUE(OkSequence(canvasCalls,
                         {"copy 150 at 110 200 to 110 200 160 250",
                          "copy 142 at 50 150 to 60 200 110 250",
                          "focus mark 12 52 208 248 in 110 200 160 250",
                          "focus mark 12 52 208 248 in 60 200 110 250"},
                         "canvas"));
  // The timer's strip is outside every mark.
  canvasCalls.clear();
  DrawChange(nullptr, TickChangeOf());
  EXPECT_EQ(canvasCalls.size(), 1u);
}

TEST(FormatText, FillsNumbersInOrderAndCutsWhatDoesNotFit) {
  // The size counts the NUL: 6 leaves room for the five characters of "Tile " and none of the
  // number, and 3 cuts "abc" to "ab". Numbers fill the %d fields in order, and the text fills %s.
  const struct {
    const char* format;
    FormatNumbers numbers;
    const char* text;
    int size;
    const char* expected;
  } cases[] = {
      {"Row %d, column %d, slides %s", {{2, 3}}, "left", 64, "Row 2, column 3, slides left"},
      {"Tile %d", {{-15, 0}}, "", 64, "Tile -15"},
      {"Tile %d", {{15, 0}}, "", 6, "Tile "},
      {"%s!", {{0, 0}}, "abc", 3, "ab"},
      {"no fields", {{0, 0}}, "", 64, "no fields"},
  };
  for (const auto& c : cases) {
    char out[64];
    // Passes the case's size and not the buffer's 64, so the cut is made by the limit given.
    FormatText(out, c.size, c.format, c.numbers, c.text);
    EXPECT_EQ(std::string(out), c.expected) << c.format;
  }
}

}  // namespace
