// New game, ticks and the solving move, seen through the window operations they ask for.
#include "puzzle/game_state.h"

#include <gtest/gtest.h>

#include <cstring>

#include "puzzle/board.h"
#include "scores/score_table.h"
#include "tests/recording_window.h"
#include "ui/globals.h"

namespace {

using Calls = std::vector<std::string>;
GameWindow* const kWindow = reinterpret_cast<GameWindow*>(0x1234);

class GameStateTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    windowCalls.clear();
  }
  void TearDown() override { ResetGlobals(); }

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
  EXPECT_EQ(windowCalls, (Calls{"timer 0 1000", "repaint 10 29 210 250"}));
}

TEST_F(GameStateTest, EachTickCountsAndDrawsTheNewCount) {
  StartGame(kWindow);
  windowCalls.clear();
  Tick(kWindow);
  Tick(kWindow);
  Tick(kWindow);
  EXPECT_EQ(gameState.elapsedSeconds, 3);
  EXPECT_EQ(windowCalls, (Calls{"timer text 1", "timer text 2", "timer text 3"}));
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
  EXPECT_EQ(windowCalls, (Calls{"timer 0 1000", "repaint 10 29 210 250"}));
}

TEST_F(GameStateTest, FinishStopsKeepsTheTimeRepaintsAllAndAsksForAName) {
  StartGame(kWindow);
  for (int i = 0; i < 42; ++i) Tick(kWindow);
  windowCalls.clear();
  Solve();
  EXPECT_FALSE(gameState.running);
  EXPECT_EQ(gameState.finishSeconds, 42);
  EXPECT_EQ(gameState.elapsedSeconds, 0);
  EXPECT_EQ(windowCalls, (Calls{"kill 0", "repaint all", "dialog 152", "dialog 153"}));
}

TEST_F(GameStateTest, ASolveWithinTheFirstSecondRecordsZero) {
  StartGame(kWindow);
  windowCalls.clear();
  Solve();
  EXPECT_EQ(gameState.finishSeconds, 0);
  EXPECT_EQ(windowCalls.back(), "dialog 153");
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
    const Calls want = c.asked ? Calls{"kill 0", "repaint all", "dialog 152", "dialog 153"}
                               : Calls{"kill 0", "repaint all", "dialog 152"};
    EXPECT_EQ(windowCalls, want) << c.seconds << " against a tenth of " << c.tenth;
  }
}

TEST_F(GameStateTest, AfterTenFastGamesASlowerOneIsNotOffered) {
  for (int i = 0; i < 10; ++i) scoreTable.Insert("Fast", 10 + i);
  StartGame(kWindow);
  gameState.elapsedSeconds = 60;
  windowCalls.clear();
  Solve();
  EXPECT_EQ(windowCalls, (Calls{"kill 0", "repaint all", "dialog 152"}));
}

}  // namespace
