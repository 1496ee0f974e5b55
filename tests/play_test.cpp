// What a press, a pointer move and a key do, and the end of a game, as every front end hands
// them to the game: read from the recording front end.
#include "game/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/globals.h"
#include "game/layout.h"
#include "game/names.h"
#include "tests/recording_window.h"

bool operator==(const Answer& a, const Answer& b) { return a.kind == b.kind && a.action == b.action; }
void PrintTo(const Answer& a, std::ostream* out) { *out << "{kind " << a.kind << ", action " << a.action << "}"; }

namespace {

GameWindow* const kWindow = reinterpret_cast<GameWindow*>(0x1234);

constexpr Answer kIgnored = {AnswerIgnored, ActionNone};
constexpr Answer kTaken = {AnswerTaken, ActionNone};
constexpr Answer kDrag = {AnswerDrag, ActionNone};
constexpr Answer kClose = {AnswerTaken, ActionClose};

// A key alone.
KeyStroke Key(GameKey key) { return {key, 0}; }

// The centre of board cell (col, row), in client pixels.
Point CellCentre(int col, int row) {
  const Rect r = CellRect(col, row);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

Point ButtonCentre(int b) {
  const ButtonPlace& p = kButtonPlaces[b];
  return {(p.left + p.right) / 2, (p.top + p.bottom) / 2};
}

std::string MoveCall(int col, int row, int gapCol, int gapRow) {
  return "move " + std::to_string(col) + " " + std::to_string(row) + " into " +
         std::to_string(gapCol) + " " + std::to_string(gapRow);
}

class Play : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    victoryClosesAtOnce = true;
    windowCalls.clear();
  }
  void TearDown() override {
    ResetGlobals();
    victoryClosesAtOnce = true;
  }

  // A running game whose gap is at column 1, row 1, so that it has a neighbour on every side;
  // the window's calls so far are forgotten.
  void RunGameWithGapInside() {
    StartGame(kWindow);
    board.Reset();
    for (unsigned d : {MoveDown, MoveRight, MoveDown, MoveRight}) board.Move(d);
    ASSERT_EQ(board.gapCol, 1);
    ASSERT_EQ(board.gapRow, 1);
    windowCalls.clear();
  }

  // A running game one move from solved: the gap at column 2, row 3, and the tile right of it
  // slides left to solve it.
  void RunGameOneMoveFromSolved() {
    StartGame(kWindow);
    board.Reset();
    board.Move(MoveRight);
    windowCalls.clear();
  }
};

// Each button's action, the one table of them: New game is the game's own, the others the
// front end's to run.
TEST_F(Play, APressOnAButtonAnswersItsActionWhetherOrNotAGameRuns) {
  const struct {
    int button;
    Action action;
  } cases[] = {
      {AboutButton, ActionAbout},
      {CloseButton, ActionClose},
      {MinimiseButton, ActionMinimise},
      {ResultsButton, ActionResults},
  };
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "a game runs" : "no game");
    if (running) RunGameWithGapInside();
    for (const auto& c : cases) {
      const Point at = ButtonCentre(c.button);
      const Answer want = {AnswerTaken, c.action};
      EXPECT_EQ(PointerPress(kWindow, at.x, at.y), want) << c.button;
      const ButtonPlace& p = kButtonPlaces[c.button];
      EXPECT_EQ(PointerPress(kWindow, p.right, p.bottom), want) << "its far corner";
      EXPECT_EQ(PressButton(kWindow, c.button), c.action) << "pressed by other means";
    }
    EXPECT_TRUE(windowCalls.empty()) << "an action is the front end's to run";
    EXPECT_FALSE(inputState.dragging);
    EXPECT_EQ(gameState.running, running);
  }
}

// What each action does, through the front end's operations.
TEST_F(Play, EachActionRunsThroughTheFrontEndsOperations) {
  const struct {
    Action action;
    CallSequence calls;
  } cases[] = {
      {ActionNone, {}},
      {ActionAbout, {"dialog 103"}},
      {ActionResults, {"dialog 151"}},
      {ActionMinimise, {"minimise"}},
      {ActionClose, {"close"}},
  };
  for (const auto& c : cases) {
    windowCalls.clear();
    RunAction(kWindow, c.action);
    EXPECT_TRUE(OkSequence(windowCalls, c.calls, "an action"));
  }
}

TEST_F(Play, APressOnNewGameStartsAGameItselfAndLeavesNothingToTheFrontEnd) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "a game runs" : "no game");
    if (running) {
      RunGameWithGapInside();
      gameState.elapsedSeconds = 7;
    }
    const Point at = ButtonCentre(NewGameButton);
    EXPECT_EQ(PointerPress(kWindow, at.x, at.y), kTaken);
    EXPECT_TRUE(gameState.running);
    EXPECT_EQ(gameState.elapsedSeconds, 0);
    EXPECT_TRUE(OkSequence(windowCalls, {"timer 1000", "repaint 10 29 210 250"}, "New game"));
    windowCalls.clear();
    EXPECT_FALSE(inputState.dragging);
  }
}

TEST_F(Play, APressOnATileNextToTheGapSlidesItAndShowsTheMove) {
  const struct { int col, row; } neighbours[] = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};
  for (const auto& n : neighbours) {
    RunGameWithGapInside();
    const int32_t value = board.At(n.col, n.row);
    const Point at = CellCentre(n.col, n.row);
    EXPECT_EQ(PointerPress(kWindow, at.x, at.y), kTaken);
    EXPECT_EQ(board.At(1, 1), value);
    EXPECT_EQ(board.gapCol, n.col);
    EXPECT_EQ(board.gapRow, n.row);
    EXPECT_TRUE(OkSequence(windowCalls, {MoveCall(n.col, n.row, 1, 1)}, "a slide"));
    EXPECT_FALSE(inputState.dragging);
  }
}

TEST_F(Play, APressOnTheGapOrAFarTileIsTakenAndDoesNothing) {
  RunGameWithGapInside();
  const Board before = board;
  for (const Point at : {CellCentre(1, 1), CellCentre(3, 3), CellCentre(0, 0), CellCentre(2, 2)}) {
    EXPECT_EQ(PointerPress(kWindow, at.x, at.y), kTaken);
  }
  EXPECT_EQ(std::memcmp(board.cells, before.cells, sizeof board.cells), 0);
  EXPECT_TRUE(windowCalls.empty());
  EXPECT_FALSE(inputState.dragging);
}

TEST_F(Play, APressOffTheButtonsAndTheRunningBoardStartsADragFromThatPoint) {
  struct {
    bool running;
    int x, y;
  } cases[] = {
      {false, 150, 20}, {false, 100, 100},  // the board with no game running
      {true, 150, 5},   {true, 210, 100},   // just right of the board
      {true, 100, 250},                     // just below it
      {true, 5, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ResetGlobals();
    if (c.running) RunGameWithGapInside();
    EXPECT_EQ(PointerPress(kWindow, c.x, c.y), kDrag);
    EXPECT_TRUE(inputState.dragging);
    EXPECT_EQ(inputState.dragOffset.x, c.x);
    EXPECT_EQ(inputState.dragOffset.y, c.y);
    PointerRelease();
    EXPECT_FALSE(inputState.dragging);
  }
  EXPECT_TRUE(windowCalls.empty());
}

TEST_F(Play, TheWinningPressFinishesTheGameAfterShowingTheMove) {
  RunGameOneMoveFromSolved();
  gameState.elapsedSeconds = 17;
  const Point at = CellCentre(3, 3);
  EXPECT_EQ(PointerPress(kWindow, at.x, at.y), kTaken);
  EXPECT_TRUE(board.IsSolved());
  EXPECT_FALSE(gameState.running);
  EXPECT_EQ(gameState.finishSeconds, 17);
  EXPECT_TRUE(OkSequence(
      windowCalls, {MoveCall(3, 3, 2, 3), "kill timer", "repaint all", "dialog 152", "dialog 153"},
      "the winning press"));
}

TEST_F(Play, TheHighlightFollowsThePointerFromButtonToButton) {
  const Point about = ButtonCentre(AboutButton), close = ButtonCentre(CloseButton);
  struct {
    int x, y;
    int hover;
    CallSequence shown;
  } steps[] = {
      {about.x, about.y, AboutButton, {"hover -1 to 0"}},
      {about.x + 1, about.y, AboutButton, {}},
      {close.x, close.y, CloseButton, {"hover 0 to 1"}},
      {150, 5, -1, {"hover 1 to -1"}},
      {150, 100, -1, {}},
  };
  for (const auto& s : steps) {
    windowCalls.clear();
    PointerMove(kWindow, s.x, s.y);
    EXPECT_EQ(inputState.hoverButton, s.hover);
    EXPECT_TRUE(OkSequence(windowCalls, s.shown, "a pointer move"));
  }
}

// Over the tile that can slide, the arrow of its way; anywhere else the standard arrow.
TEST_F(Play, ThePointersShapeIsTheWayTheTileUnderItWouldSlide) {
  RunGameWithGapInside();
  struct {
    Point at;
    int shape;
  } cases[] = {
      {CellCentre(1, 0), MoveDown},  {CellCentre(2, 1), MoveLeft}, {CellCentre(1, 2), MoveUp},
      {CellCentre(0, 1), MoveRight}, {CellCentre(1, 1), NoMove},   {CellCentre(0, 0), NoMove},
      {CellCentre(3, 1), NoMove},    {{150, 20}, NoMove},          {{210, 60}, NoMove},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    inputState.cursorDir = -1;
    const PointerAnswer first = PointerMove(kWindow, c.at.x, c.at.y);
    EXPECT_TRUE(first.shapeChanged);
    EXPECT_EQ(first.shape, c.shape);
    EXPECT_EQ(inputState.cursorDir, c.shape);
    EXPECT_FALSE(PointerMove(kWindow, c.at.x, c.at.y).shapeChanged) << "set once";
    inputState.cursorDir = MoveUp == c.shape ? MoveDown : MoveUp;
    EXPECT_EQ(PointerShapeAt(c.at.x, c.at.y), c.shape) << "set afresh whatever was set";
    EXPECT_EQ(inputState.cursorDir, c.shape);
  }
  gameState.running = false;
  EXPECT_EQ(PointerMove(kWindow, CellCentre(1, 0).x, CellCentre(1, 0).y).shape, NoMove)
      << "no game: no arrow";
}

// Each arrow slides the tile that can move that way into the gap, as a press on it does.
TEST_F(Play, AnArrowKeySlidesTheTileThatCanMoveThatWay) {
  struct {
    GameKey key;
    MoveDir dir;
    int col, row;  // where the tile comes from
  } cases[] = {
      {KeyLeft, MoveLeft, 2, 1},
      {KeyRight, MoveRight, 0, 1},
      {KeyUp, MoveUp, 1, 2},
      {KeyDown, MoveDown, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    RunGameWithGapInside();
    Board want = board;
    want.Move(c.dir);
    EXPECT_EQ(KeyPress(kWindow, Key(c.key)), kTaken);
    EXPECT_EQ(std::memcmp(board.cells, want.cells, sizeof board.cells), 0);
    EXPECT_EQ(board.gapCol, c.col);
    EXPECT_EQ(board.gapRow, c.row);
    EXPECT_TRUE(OkSequence(windowCalls, {MoveCall(c.col, c.row, 1, 1)}, "an arrow"));
  }
}

TEST_F(Play, AnArrowWithNoTileThatWayOrNoGameDoesNothing) {
  // The gap in the corner: no tile right of it or below it.
  StartGame(kWindow);
  board.Reset();
  windowCalls.clear();
  for (GameKey key : {KeyLeft, KeyUp}) EXPECT_EQ(KeyPress(kWindow, Key(key)), kTaken);
  EXPECT_TRUE(board.IsSolved());
  EXPECT_TRUE(windowCalls.empty());

  ResetGlobals();
  board.Move(MoveDown);
  const Board before = board;
  for (GameKey key : {KeyLeft, KeyRight, KeyUp, KeyDown, KeyOther})
    EXPECT_EQ(KeyPress(kWindow, Key(key)), kIgnored) << key;
  EXPECT_EQ(std::memcmp(board.cells, before.cells, sizeof board.cells), 0);
  EXPECT_TRUE(windowCalls.empty());
}

TEST_F(Play, EscClosesWhetherOrNotAGameRunsAndOtherKeysAreNotTheGames) {
  EXPECT_EQ(KeyPress(kWindow, Key(KeyEscape)), kClose);
  EXPECT_EQ(KeyPress(kWindow, Key(KeyOther)), kIgnored);
  RunGameWithGapInside();
  EXPECT_EQ(KeyPress(kWindow, Key(KeyEscape)), kClose);
  EXPECT_EQ(KeyPress(kWindow, Key(KeyOther)), kIgnored);
  EXPECT_TRUE(gameState.running);
  EXPECT_TRUE(windowCalls.empty());
}

// The one table of keys and modifiers, as every front end hands keys over: Shift, Ctrl and the
// keypad play as the key alone; Alt and Meta leave every key to the system.
TEST_F(Play, TheKeyTableTakesShiftCtrlAndTheKeypadAndLeavesAltAndMetaToTheSystem) {
  const struct {
    unsigned modifiers;
    bool taken;
  } cases[] = {
      {0, true},
      {ModShift, true},
      {ModCtrl, true},
      {ModShift | ModCtrl, true},
      {ModKeypad, true},
      {ModKeypad | ModShift, true},
      {ModAlt, false},
      {ModAlt | ModShift, false},
      {ModCtrl | ModAlt, false},
      {ModMeta, false},
      {ModMeta | ModShift, false},
      {ModKeypad | ModAlt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("modifiers " + std::to_string(c.modifiers));
    // An arrow during a game: the tile right of the gap slides left, or nothing at all.
    RunGameWithGapInside();
    const int32_t right = board.At(2, 1);
    EXPECT_EQ(KeyPress(kWindow, {KeyLeft, c.modifiers}), c.taken ? kTaken : kIgnored);
    EXPECT_EQ(board.At(1, 1), c.taken ? right : 0);
    EXPECT_TRUE(OkSequence(windowCalls, c.taken ? CallSequence{MoveCall(2, 1, 1, 1)} : CallSequence{},
                           "Left"));
    // Esc closes with Shift or Ctrl as alone (it comes from no keypad, but would close so too).
    const bool escCloses = (c.modifiers & (ModAlt | ModMeta)) == 0;
    EXPECT_EQ(KeyPress(kWindow, {KeyEscape, c.modifiers}), escCloses ? kClose : kIgnored);
    EXPECT_TRUE(gameState.running);
    // With no game the arrows are nobody's: the platform may scroll with them.
    ResetGlobals();
    EXPECT_EQ(KeyPress(kWindow, {KeyRight, c.modifiers}), kIgnored);
    EXPECT_EQ(KeyPress(kWindow, {KeyEscape, c.modifiers}), escCloses ? kClose : kIgnored);
  }
}

TEST(KeyStrokeOf, APlatformsCodesGiveTheGamesKeysWithTheKeypadMarked) {
  // The native program's key values: the cursor block's and the keypad's Left.
  constexpr PlatformKey kKeys[] = {
      {0xff1b, KeyEscape, false}, {0xff51, KeyLeft, false}, {0xff96, KeyLeft, true},
      {0xff53, KeyRight, false},  {0xff52, KeyUp, false},   {0xff54, KeyDown, false},
  };
  const struct {
    unsigned code, modifiers;
    GameKey key;
    unsigned strokeModifiers;
  } cases[] = {
      {0xff1b, 0, KeyEscape, 0},
      {0xff51, 0, KeyLeft, 0},
      {0xff96, 0, KeyLeft, ModKeypad},
      {0xff96, ModShift, KeyLeft, ModShift | ModKeypad},
      {0xff53, ModAlt, KeyRight, ModAlt},
      {0xff52, ModCtrl, KeyUp, ModCtrl},
      {0xff54, 0, KeyDown, 0},
      {0xff0d, 0, KeyOther, 0},
      {0, ModMeta, KeyOther, ModMeta},
  };
  for (const auto& c : cases) {
    const KeyStroke stroke = KeyStrokeOf(c.code, c.modifiers, kKeys);
    EXPECT_EQ(stroke.key, c.key) << c.code;
    EXPECT_EQ(stroke.modifiers, c.strokeModifiers) << c.code;
  }
}

TEST_F(Play, TheWinningKeyFinishesTheGameAsTheWinningPressDoes) {
  RunGameOneMoveFromSolved();
  EXPECT_EQ(KeyPress(kWindow, Key(KeyLeft)), kTaken);
  EXPECT_TRUE(board.IsSolved());
  EXPECT_FALSE(gameState.running);
  EXPECT_TRUE(OkSequence(
      windowCalls, {MoveCall(3, 3, 2, 3), "kill timer", "repaint all", "dialog 152", "dialog 153"},
      "the winning key"));
}

// Finishing opens Victory and returns; the name entry waits for Victory's closing.
TEST_F(Play, TheEndOfAGameWaitsForNoDialog) {
  struct {
    int32_t seconds;
    CallSequence afterClosing;
  } cases[] = {{42, {"dialog 153"}}, {1000000, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    RunGameOneMoveFromSolved();
    victoryClosesAtOnce = false;
    gameState.elapsedSeconds = c.seconds;
    EXPECT_EQ(KeyPress(kWindow, Key(KeyLeft)), kTaken);
    EXPECT_TRUE(OkSequence(windowCalls,
                           {MoveCall(3, 3, 2, 3), "kill timer", "repaint all", "dialog 152"},
                           "the end of a game"));
    windowCalls.clear();
    VictoryClosed(kWindow);
    EXPECT_TRUE(OkSequence(windowCalls, c.afterClosing, "Victory closed"));
  }
}

TEST_F(Play, ANameIsRefusedEmptyCutToItsLengthAndKeptAsTheLastName) {
  gameState.finishSeconds = 42;
  EXPECT_EQ(EnterName(""), NameRefused);
  EXPECT_EQ(scoreTable.records[0].seconds, 1000);
  EXPECT_STREQ(gameState.lastName, "");
  EXPECT_EQ(newEntries.count, 0);

  EXPECT_EQ(EnterName(" "), NameEntered);
  EXPECT_STREQ(scoreTable.records[0].name, " ");
  EXPECT_EQ(scoreTable.records[0].seconds, 42);
  EXPECT_STREQ(gameState.lastName, " ");

  gameState.finishSeconds = 43;
  const std::string longName(kScoreNameSize + 8, 'n');
  EXPECT_EQ(EnterName(longName.c_str()), NameEntered);
  EXPECT_EQ(std::string(scoreTable.records[1].name), std::string(29, 'n'));
  EXPECT_EQ(scoreTable.records[1].seconds, 43);
  EXPECT_EQ(std::string(gameState.lastName), std::string(29, 'n'));
  EXPECT_EQ(newEntries.count, 2);

  EXPECT_EQ(EnterName("Ren\xE9"), NameEntered) << "a name's bytes are the code page's";
  EXPECT_STREQ(gameState.lastName, "Ren\xE9");
}

// The one typing rule, in UTF-8 as the native entry and the page's take it: the entry keeps
// the game's 29 characters, each one byte of the code page, whatever their UTF-8 length.
TEST_F(Play, ATypedNameKeepsTwentyNineCharactersWhateverTheirLengthInUtf8) {
  const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC", face = "\xF0\x9F\x98\x80";
  const auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const struct {
    const char* what;
    std::string typed;
    size_t kept;        // bytes of it the entry keeps
    std::string entered;  // in the code page
  } cases[] = {
      {"short", "Anna", 4, "Anna"},
      {"40 letters", std::string(40, 'a'), 29, std::string(29, 'a')},
      {"40 \u00e9", times(e, 40), 58, std::string(29, '\xE9')},
      {"40 euros", times(euro, 40), 87, std::string(29, '\x80')},
      {"beyond the code page", times(face, 30), 116, std::string(29, '?')},
      {"a malformed byte", "a\xFF" + std::string(30, 'b'), 29, "a?" + std::string(27, 'b')},
      {"Zo\u00eb", "Zo" + std::string("\xC3\xAB"), 4, "Zo\xEB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeptNameBytes(c.typed.c_str()), c.kept);
    ResetGlobals();
    gameState.finishSeconds = 5;
    EXPECT_EQ(EnterTypedName(c.typed.c_str()), NameEntered);
    EXPECT_EQ(std::string(gameState.lastName), c.entered);
    // What the entry kept enters the same name.
    ResetGlobals();
    gameState.finishSeconds = 5;
    EXPECT_EQ(EnterTypedName(c.typed.substr(0, c.kept).c_str()), NameEntered);
    EXPECT_EQ(std::string(gameState.lastName), c.entered);
  }
  EXPECT_EQ(EnterTypedName(""), NameRefused);
}

}  // namespace

namespace {

int saves = 0;

TEST(SessionEnd, TheTableIsSavedOnceHoweverOftenTheSessionEnds) {
  ResetGlobals();
  saves = 0;
  SaveForSessionEnd([] { ++saves; });
  SaveForSessionEnd([] { ++saves; });
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(savedForSessionEnd);
  ResetGlobals();
  SaveForSessionEnd([] { ++saves; });
  EXPECT_EQ(saves, 2) << "a new run saves again";
  ResetGlobals();
}

}  // namespace
