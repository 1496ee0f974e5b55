// The state of the game the main window runs, and the transitions that change it.
#pragma once

#include <cstdint>

#include "game/geometry.h"
#include "scores/score_table.h"

struct GameWindow;

struct GameState {
  bool running = false;
  int32_t elapsedSeconds = 0;
  // The count at the solving move: the time the name dialog records.
  int32_t finishSeconds = 0;
  // The name last accepted by the name dialog during this run; never saved.
  char lastName[kScoreNameSize] = {};
  // The timer of the game in progress, on the front end's monotonic clock: its start, and the
  // ticks given since (TimerFired, game/input.h).
  int64_t timerStart = 0;
  int64_t ticksGiven = 0;
};

extern GameState gameState;

// The timer's period: one tick a second.
constexpr int kTickMilliseconds = 1000;
// The timer strip and the board: what a new game repaints. The window's layout draws them
// there (game/layout.h checks it).
constexpr Rect kGameArea = {10, 29, 210, 250};

// New game: scramble, start counting from 0, repaint the timer strip and the board.
void StartGame(GameWindow* window);
// One timer tick: count up and show the new count.
void Tick(GameWindow* window);
// The timer's firing (TimerFired, game/input.h).
void TimerFired(GameWindow* window);
// The solving move: stop, keep the time, hide the board, and open the Victory dialog; returns
// at once.
void FinishGame(GameWindow* window);
// The Victory dialog closed: the name entry opens when the time enters the best-times table.
void VictoryClosed(GameWindow* window);
