// New game, tick and finish.
#include "puzzle/game_state.h"

#include "puzzle/board.h"
#include "scores/score_table.h"

// Moves the one shared game record from shuffle through counted ticks to the finish, where timer
// and state settle before any modal dialog runs.
GameState gameState;

void StartGame(GameWindow* window) {
  board.Shuffle();
  gameState.running = true;
  gameState.elapsedSeconds = 0;
  StartGameTimer(window, kTickMilliseconds);
  RequestRepaint(window, &kGameArea);
}

void Tick(GameWindow* window) {
  ++gameState.elapsedSeconds;
  DrawTimerTextNow(window, gameState.elapsedSeconds);
}

void FinishGame(GameWindow* window) {
  StopGameTimer(window);
  // Must precede the reset: solving at 75 leaves 75 here and 0 in elapsedSeconds, and the table
  // check below reads this copy.
  gameState.finishSeconds = gameState.elapsedSeconds;
  gameState.elapsedSeconds = 0;
  gameState.running = false;
  RequestRepaint(window, nullptr);
  RunVictoryDialog(window);
  if (scoreTable.Qualifies(gameState.finishSeconds)) RunNameDialog(window);
}
