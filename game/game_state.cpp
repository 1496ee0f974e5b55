// New game, tick and finish.
#include "game/game_state.h"

#include "game/board.h"
#include "game/change.h"
#include "game/format.h"
#include "game/front_end.h"
#include "game/layout.h"
#include "game/texts.h"
#include "game/tick_clock.h"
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
  StartGameTimer(window);
  RequestRepaint(window, &kGameArea);
  TellReaders(window, BoardChangeOf());
  Announce(window, TXT_A11Y_STARTED);
}

void Tick(GameWindow* window) {
  ++gameState.elapsedSeconds;
  ShowChange(window, TickChangeOf());
}

void StartGameTimer(GameWindow* window) {
  // With a monotonic clock the ticks are due on whole periods from now.
  const FrontEnd& f = CurrentFrontEnd();
  if (f.monotonicMicroseconds) gameState.timerStart = f.monotonicMicroseconds();
  gameState.ticksGiven = 0;
  f.armTimer(window, kTickMilliseconds);
}

void TimerFired(GameWindow* window) {
  if (!gameState.running) return;
  const FrontEnd& f = CurrentFrontEnd();
  if (!f.monotonicMicroseconds) {
    Tick(window);
    return;
  }
  constexpr int64_t kPeriod = int64_t{kTickMilliseconds} * 1000;
  const TickSchedule s = ScheduleAt(gameState.timerStart, f.monotonicMicroseconds(), kPeriod);
  // A firing more than a period late (the loop was busy, the browser held its timers back)
  // brings every tick that came due: the count is the seconds played. A tick may end the game
  // no more, but the front end may: the ticks stop with it.
  for (; gameState.running && gameState.ticksGiven < s.due; ++gameState.ticksGiven) Tick(window);
  // Rounded up: the timer fires at the tick or after it, never before.
  if (gameState.running) f.armTimer(window, static_cast<int>((s.delay + 999) / 1000));
}

void FinishGame(GameWindow* window) {
  StopGameTimer(window);
  gameState.finishSeconds = gameState.elapsedSeconds;
  gameState.elapsedSeconds = 0;
  gameState.running = false;
  RequestRepaint(window, nullptr);
  TellReaders(window, BoardChangeOf());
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
