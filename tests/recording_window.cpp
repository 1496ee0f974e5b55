// Window operations that record each call instead of reaching a window.
#include "tests/recording_window.h"

#include "puzzle/window_ops.h"
#include "resources/resource.h"

CallSequence windowCalls;

void StartGameTimer(GameWindow*, int milliseconds) {
  windowCalls.push_back("timer " + std::to_string(milliseconds));
}

void StopGameTimer(GameWindow*) { windowCalls.push_back("kill timer"); }

void RequestRepaint(GameWindow*, const Rect* r) {
  if (!r) {
    windowCalls.push_back("repaint all");
    return;
  }
  windowCalls.push_back("repaint " + std::to_string(r->left) + " " + std::to_string(r->top) + " " +
                        std::to_string(r->right) + " " + std::to_string(r->bottom));
}

void DrawTimerTextNow(GameWindow*, int seconds) {
  windowCalls.push_back("timer text " + std::to_string(seconds));
}

void RunVictoryDialog(GameWindow*) {
  windowCalls.push_back("dialog " + std::to_string(IDD_VICTORY));
}

void RunNameDialog(GameWindow*) { windowCalls.push_back("dialog " + std::to_string(IDD_NAME)); }
