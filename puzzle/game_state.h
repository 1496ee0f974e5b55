// The state of the game the main window runs, and the transitions that change it.
#pragma once

#include <cstdint>

#include "puzzle/window_ops.h"
#include "scores/score_table.h"

struct GameState {
  bool running = false;
  int32_t elapsedSeconds = 0;
  // The count at the solving move: the time the name dialog records.
  int32_t finishSeconds = 0;
  // The name last accepted by the name dialog during this run; never saved.
  char lastName[kScoreNameSize] = {};
};

extern GameState gameState;

// New game: scramble, start counting from 0, repaint the timer strip and the board.
void StartGame(GameWindow* window);
// One timer tick: count up and show the new count.
void Tick(GameWindow* window);
// The solving move: stop, keep the time, hide the board, congratulate, and ask for a name
// when the time enters the best-times table.
void FinishGame(GameWindow* window);
