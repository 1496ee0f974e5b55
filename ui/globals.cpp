// The window layer's globals, and the reset of every global of the program.
#include "ui/globals.h"

InputState inputState;
char scorePath[kScorePathSize];
bool savedForSessionEnd = false;
char className[kClassNameSize];
#ifdef _WIN32
HINSTANCE hInstance;
#endif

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
