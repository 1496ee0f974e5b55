// New game, tick and finish.
#include "game/game_state.h"

#include "game/board.h"
#include "game/change.h"
#include "game/front_end.h"
#include "game/layout.h"
#include "scores/score_table.h"

GameState gameState;

// What a new game repaints is the timer strip and the board, as drawn here.
static_assert(kGameArea.left == kBoardLeft && kGameArea.top == kTimerTop &&
                  kGameArea.right == kBoardLeft + kBoardPixels &&
                  kGameArea.bottom == kBoardTop + kBoardPixels,
              "a new game repaints the timer strip and the board");

void StartGame(GameWindow* window) {
  board.Shuffle();
  gameState.running = true;
  gameState.elapsedSeconds = 0;
  StartGameTimer(window, kTickMilliseconds);
  RequestRepaint(window, &kGameArea);
}

void Tick(GameWindow* window) {
  ++gameState.elapsedSeconds;
  ShowChange(window, TickChangeOf());
}

void FinishGame(GameWindow* window) {
  StopGameTimer(window);
  gameState.finishSeconds = gameState.elapsedSeconds;
  gameState.elapsedSeconds = 0;
  gameState.running = false;
  RequestRepaint(window, nullptr);
  ShowVictory(window);
}

void VictoryClosed(GameWindow* window) {
  if (scoreTable.Qualifies(gameState.finishSeconds)) ShowNameEntry(window);
}
