// New game, tick and finish.
#include "game/game_state.h"

#include "game/board.h"
#include "game/change.h"
#include "game/format.h"
#include "game/front_end.h"
#include "game/layout.h"
#include "game/texts.h"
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
  Announce(window, TXT_A11Y_STARTED);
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
  char said[kSaidTextSize];
  FormatText(said, sizeof said, TXT_A11Y_SOLVED, {gameState.finishSeconds}, "");
  Announce(window, said);
  ShowVictory(window);
}

void VictoryClosed(GameWindow* window) {
  if (!scoreTable.Qualifies(gameState.finishSeconds)) return;
  // The place the time takes: after every entry as fast or faster (ScoreTable::Insert).
  int place = 1;
  for (const ScoreRecord& r : scoreTable.records)
    if (!(gameState.finishSeconds < r.seconds)) ++place;
  char said[kSaidTextSize];
  FormatText(said, sizeof said, TXT_A11Y_ENTERED, {place}, "");
  Announce(window, said);
  ShowNameEntry(window);
}
