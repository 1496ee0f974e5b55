// New game, ticks and the solving move, seen through the window operations they ask for.
#include "game/game_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/board.h"
#include "game/rand_gen.h"
#include "scores/score_table.h"
#include "tests/recording_window.h"

namespace {

// What the window is asked for, one sequence per meaning.
// New game: the one-second timer (id 0), then a repaint of the timer strip and the board.
const CallSequence kStartSequence = {"timer 1000", "repaint 10 29 210 250"};
// Three ticks from 0: each draws its new count at once, nothing else.
const CallSequence kThreeTicks = {"timer text 1", "timer text 2", "timer text 3"};
// The solving move with a time that enters the table: stop, hide the board, congratulate,
// then ask for a name.
const CallSequence kFinishAskingName = {"kill timer", "repaint all", "dialog 152", "dialog 153"};
// The same with a time that does not: no name is asked.
const CallSequence kFinishWithoutName = {"kill timer", "repaint all", "dialog 152"};

GameWindow* const kWindow = reinterpret_cast<GameWindow*>(0x1234);

// Everything the game's logic keeps, as it is when the program starts.
void ResetGame() {
  board.Reset();
  randGen = RandGen();
  gameState = GameState();
  scoreTable = ScoreTable();
}

class GameStateTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGame();
    windowCalls.clear();
  }
  void TearDown() override { ResetGame(); }

  // Ends the game in progress as the solving click would: the board is solved first.
  void Solve() {
    board.Reset();
    FinishGame(kWindow);
  }
};

TEST_F(GameStateTest, StartScramblesStartsTheTimerAndRepaintsStripAndBoard) {
  StartGame(kWindow);
  EXPECT_TRUE(gameState.running);
  EXPECT_EQ(gameState.elapsedSeconds, 0);
  EXPECT_FALSE(board.IsSolved()) << "200 random moves from the solved board";
  EXPECT_TRUE(OkSequence(windowCalls, kStartSequence, "StartGame"));
}

TEST_F(GameStateTest, EachTickCountsAndDrawsTheNewCount) {
  StartGame(kWindow);
  windowCalls.clear();
  Tick(kWindow);
  Tick(kWindow);
  Tick(kWindow);
  EXPECT_EQ(gameState.elapsedSeconds, 3);
  EXPECT_TRUE(OkSequence(windowCalls, kThreeTicks, "three Ticks"));
}

TEST_F(GameStateTest, RestartingDuringAGameCountsFromZeroWithOneTimer) {
  StartGame(kWindow);
  Tick(kWindow);
  Tick(kWindow);
  windowCalls.clear();
  StartGame(kWindow);
  EXPECT_TRUE(gameState.running);
  EXPECT_EQ(gameState.elapsedSeconds, 0);
  // The same timer id again replaces the running timer; nothing stops it in between.
  EXPECT_TRUE(OkSequence(windowCalls, kStartSequence, "StartGame during a game"));
}

TEST_F(GameStateTest, FinishStopsKeepsTheTimeRepaintsAllAndAsksForAName) {
  StartGame(kWindow);
  for (int i = 0; i < 42; ++i) Tick(kWindow);
  windowCalls.clear();
  Solve();
  EXPECT_FALSE(gameState.running);
  EXPECT_EQ(gameState.finishSeconds, 42);
  EXPECT_EQ(gameState.elapsedSeconds, 0);
  EXPECT_TRUE(OkSequence(windowCalls, kFinishAskingName, "FinishGame at 42 s"));
}

TEST_F(GameStateTest, ASolveWithinTheFirstSecondRecordsZero) {
  StartGame(kWindow);
  windowCalls.clear();
  Solve();
  EXPECT_EQ(gameState.finishSeconds, 0);
  EXPECT_TRUE(OkSequence(windowCalls, kFinishAskingName, "FinishGame at 0 s"));
}

TEST_F(GameStateTest, OnlyAQualifyingTimeOpensTheNameDialog) {
  struct {
    int32_t tenth, seconds;
    bool asked;
  } cases[] = {
      {10000, 9999, true},
      {10000, 10000, false},  // equal to the tenth entry does not enter the table
      {10000, 12000, false},
      {5, 4, true},
  };
  for (const auto& c : cases) {
    scoreTable.records[9].seconds = c.tenth;
    StartGame(kWindow);
    gameState.elapsedSeconds = c.seconds;
    windowCalls.clear();
    Solve();
    const std::string name = "FinishGame at " + std::to_string(c.seconds) +
                             " s against a tenth of " + std::to_string(c.tenth);
    EXPECT_TRUE(
        OkSequence(windowCalls, c.asked ? kFinishAskingName : kFinishWithoutName, name.c_str()));
  }
}

TEST_F(GameStateTest, AfterTenFastGamesASlowerOneIsNotOffered) {
  for (int i = 0; i < 10; ++i) scoreTable.Insert("Fast", 10 + i);
  StartGame(kWindow);
  gameState.elapsedSeconds = 60;
  windowCalls.clear();
  Solve();
  EXPECT_TRUE(OkSequence(windowCalls, kFinishWithoutName, "FinishGame after ten fast games"));
}

// The check itself: where two sequences part, and what its failure says there.
TEST(OkSequenceTest, AFailureNamesTheSequenceAndWhereItParts) {
  struct {
    CallSequence actual;
    const char* message;
  } cases[] = {
      {{"kill timer", "repaint all", "dialog 152", "dialog 153"}, ""},
      {{"kill timer", "repaint 10 29 210 250", "dialog 152", "dialog 153"},
       "Finish: entry 1 is \"repaint 10 29 210 250\" instead of \"repaint all\"\n"
       "  came (4): \"kill timer\" \"repaint 10 29 210 250\" \"dialog 152\" \"dialog 153\""},
      {{"kill timer", "repaint all"},
       "Finish: 2 missing from entry 2 on: \"dialog 152\" \"dialog 153\"\n"
       "  came (2): \"kill timer\" \"repaint all\""},
      {{"kill timer", "repaint all", "dialog 152", "dialog 153", "timer text 1"},
       "Finish: 1 extra from entry 4 on: \"timer text 1\"\n"
       "  came (5): \"kill timer\" \"repaint all\" \"dialog 152\" \"dialog 153\" \"timer text 1\""},
      {{},
       "Finish: 4 missing from entry 0 on: \"kill timer\" \"repaint all\" \"dialog 152\" "
       "\"dialog 153\"\n  came (0):"},
  };
  for (const auto& c : cases) {
    const testing::AssertionResult result = OkSequence(c.actual, kFinishAskingName, "Finish");
    EXPECT_EQ(static_cast<bool>(result), c.message[0] == '\0');
    EXPECT_EQ(std::string(result.message()), c.message);
  }
}

}  // namespace
