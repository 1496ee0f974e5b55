// A front end that records each call instead of reaching a window.
#include "tests/recording_window.h"

#include "game/front_end.h"

#include "game/change.h"
#include "game/game_state.h"
#include "game/scene.h"
#include "resources/resource.h"

// Turns the calls the game makes on its front end into short lines of text, appended in call
// order, so that a test can compare whole sequences. Window operations, canvas drawing and
// announcements go to separate lists, so the order between two lists is not kept. Nothing here
// empties the lists; a test clears them before the step it checks. The game reaches these
// functions through the table at the end, which is installed during static initialisation.
CallSequence windowCalls;
CallSequence canvasCalls;
CallSequence announcements;
// When false, Victory only records its dialog, and the test calls VictoryClosed itself to continue
// the end of the game.
bool victoryClosesAtOnce = true;
int64_t recordedNow = 0;

namespace {

std::string RectText(const Rect& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
         " " + std::to_string(r.bottom);
}

int64_t Now() { return recordedNow; }

void ArmTimer(GameWindow*, int milliseconds) {
  windowCalls.push_back("timer " + std::to_string(milliseconds));
}

void StopTimer(GameWindow*) { windowCalls.push_back("kill timer"); }

// A null rectangle stands for the whole window.
void Repaint(GameWindow*, const Rect* r) {
  windowCalls.push_back(r ? "repaint " + RectText(*r) : "repaint all");
}

void DrawChangeAtOnce(GameWindow*, const SceneChange& change) {
  switch (change.kind) {
    case TickChange:
      // The seconds come from gameState, not from the change, so the line shows their value at the
      // time of the call.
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
    // Leaves no line in windowCalls.
    case BoardChange:
      return;
  }
}

void Copy(Canvas*, int picture, Point from, const Rect& to) {
  canvasCalls.push_back("copy " + std::to_string(picture) + " at " + std::to_string(from.x) + " " +
                        std::to_string(from.y) + " to " + RectText(to));
}

void DrawText(Canvas*, const TimerText& timer) {
  char colour[8];
  // Six hex digits and the terminator take seven of the eight bytes; 0xFF gives "0000FF".
  std::snprintf(colour, sizeof colour, "%06X", timer.background);
  canvasCalls.push_back("text \"" + std::string(timer.text) + "\" in " + RectText(timer.box) +
                        " on " + colour);
}

void InvertMark(Canvas*, const Rect& mark, const Rect& clip) {
  canvasCalls.push_back("focus mark " + RectText(mark) + " in " + RectText(clip));
}

void Say(GameWindow*, const char* text) { announcements.push_back(text); }

void Victory(GameWindow* window) {
  windowCalls.push_back("dialog " + std::to_string(IDD_VICTORY));
  // The dialog is recorded first because VictoryClosed may open the name entry, giving "dialog
  // 152" and then "dialog 153".
  if (victoryClosesAtOnce) VictoryClosed(window);
}

void Dialog(GameWindow*, int dialog) { windowCalls.push_back("dialog " + std::to_string(dialog)); }
void Minimise(GameWindow*) { windowCalls.push_back("minimise"); }
void Close(GameWindow*) { windowCalls.push_back("close"); }

void NameEntry(GameWindow*) { windowCalls.push_back("dialog " + std::to_string(IDD_NAME)); }

// Made at the program's start, before any test: the front end every test runs on.
const bool kRecording = [] {
  UseFrontEnd(recordingFrontEnd);
  return true;
}();

}  // namespace

// The entries are positional, so their order must match FrontEnd's fields.
const FrontEnd recordingFrontEnd = {
    /* monotonicMicroseconds */ nullptr,
    /* armTimer */ ArmTimer,
    /* stopTimer */ StopTimer,
    /* requestRepaint */ Repaint,
    /* drawChange */ DrawChangeAtOnce,
    /* paints */ nullptr,
    /* copyPicture */ Copy,
    /* drawTimerText */ DrawText,
    /* showVictory */ Victory,
    /* showNameEntry */ NameEntry,
    /* showDialog */ Dialog,
    /* minimise */ Minimise,
    /* close */ Close,
    /* invertFocusMark */ InvertMark,
    /* tellReaders */ nullptr,
    /* announce */ Say,
};

FrontEnd RecordingFrontEndWithClock() {
  // Changes a copy, so the shared table keeps its null clock.
  FrontEnd f = recordingFrontEnd;
  f.monotonicMicroseconds = Now;
  return f;
}
