// A front end that records each call instead of reaching a window.
#include "tests/recording_window.h"

#include "game/front_end.h"
#include "game/game_state.h"
#include "game/scene.h"
#include "resources/resource.h"

CallSequence windowCalls;
CallSequence canvasCalls;
CallSequence announcements;
bool victoryClosesAtOnce = true;

namespace {

std::string RectText(const Rect& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
         " " + std::to_string(r.bottom);
}

}  // namespace

void StartGameTimer(GameWindow*, int milliseconds) {
  windowCalls.push_back("timer " + std::to_string(milliseconds));
}

void StopGameTimer(GameWindow*) { windowCalls.push_back("kill timer"); }

void RequestRepaint(GameWindow*, const Rect* r) {
  windowCalls.push_back(r ? "repaint " + RectText(*r) : "repaint all");
}

void ShowChange(GameWindow*, const SceneChange& change) {
  switch (change.kind) {
    case TickChange:
      windowCalls.push_back("timer text " + std::to_string(gameState.elapsedSeconds));
      return;
    case MoveChange:
      windowCalls.push_back(
          "move " + std::to_string(change.col) + " " + std::to_string(change.row) + " into " +
          std::to_string(change.oldGapCol) + " " + std::to_string(change.oldGapRow));
      return;
    case HoverChange:
      windowCalls.push_back("hover " + std::to_string(change.from) + " to " +
                            std::to_string(change.to));
      return;
    case FocusChange:
      windowCalls.push_back("focus " + std::to_string(change.from) + " to " +
                            std::to_string(change.to));
      return;
  }
}

void CopyPicture(Canvas*, int picture, Point from, const Rect& to) {
  canvasCalls.push_back("copy " + std::to_string(picture) + " at " + std::to_string(from.x) + " " +
                        std::to_string(from.y) + " to " + RectText(to));
}

void DrawTimerText(Canvas*, const TimerText& timer) {
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06X", timer.background);
  canvasCalls.push_back("text \"" + std::string(timer.text) + "\" in " + RectText(timer.box) +
                        " on " + colour);
}

void ShowVictory(GameWindow* window) {
  windowCalls.push_back("dialog " + std::to_string(IDD_VICTORY));
  if (victoryClosesAtOnce) VictoryClosed(window);
}

void ShowNameEntry(GameWindow*) { windowCalls.push_back("dialog " + std::to_string(IDD_NAME)); }

void InvertFocusMark(Canvas*, const Rect& mark, const Rect& clip) {
  canvasCalls.push_back("focus mark " + RectText(mark) + " in " + RectText(clip));
}

void Announce(GameWindow*, const char* text) { announcements.push_back(text); }
