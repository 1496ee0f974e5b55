// The globals of the game that no other file owns, and the reset of every global of the game.
#include "game/globals.h"

InputState inputState;
char scorePath[kScorePathSize];
bool savedForSessionEnd = false;

void SaveForSessionEnd(void (*save)()) {
  if (savedForSessionEnd) return;
  save();
  savedForSessionEnd = true;
}

void ResetGlobals() {
  board.Reset();
  randGen = RandGen();
  gameState = GameState();
  scoreTable = ScoreTable();
  newEntries = NewEntries();
  inputState = InputState();
  scorePath[0] = '\0';
  savedForSessionEnd = false;
}
