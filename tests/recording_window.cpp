// Window operations that record each call instead of reaching a window.
#include "tests/recording_window.h"

#include "puzzle/game_state.h"
#include "puzzle/window_ops.h"

CallSequence windowCalls;

void StartGameTimer(GameWindow*) { windowCalls.push_back("timer 0 1000"); }

void StopGameTimer(GameWindow*) { windowCalls.push_back("kill 0"); }

void RequestRepaint(GameWindow*, const Rect* r) {
  if (!r) {
    windowCalls.push_back("repaint all");
    return;
  }
  windowCalls.push_back("repaint " + std::to_string(r->left) + " " + std::to_string(r->top) + " " +
                        std::to_string(r->right) + " " + std::to_string(r->bottom));
}

void DrawTimerTextNow(GameWindow*) {
  windowCalls.push_back("timer text " + std::to_string(gameState.elapsedSeconds));
}

void RunVictoryDialog(GameWindow*) { windowCalls.push_back("dialog 152"); }

void RunNameDialog(GameWindow*) { windowCalls.push_back("dialog 153"); }
