// The front end in use, and the game's calls of it. Starting the timer is game/game_state.cpp's,
// showing a change game/input.cpp's: each keeps the state it needs.
#include "game/front_end.h"


namespace {
const FrontEnd* frontEnd = nullptr;
}  // namespace

void UseFrontEnd(const FrontEnd& f) { frontEnd = &f; }

const FrontEnd& CurrentFrontEnd() { return *frontEnd; }

void StopGameTimer(GameWindow* window) { frontEnd->stopTimer(window); }

void RequestRepaint(GameWindow* window, const Rect* rect) {
  frontEnd->requestRepaint(window, rect);
}

void CopyPicture(Canvas* canvas, int picture, Point from, const Rect& to) {
  frontEnd->copyPicture(canvas, picture, from, to);
}

void DrawTimerText(Canvas* canvas, const TimerText& timer) {
  frontEnd->drawTimerText(canvas, timer);
}

void ShowVictory(GameWindow* window) { frontEnd->showVictory(window); }

void ShowNameEntry(GameWindow* window) { frontEnd->showNameEntry(window); }

void InvertFocusMark(Canvas* canvas, const Rect& mark, const Rect& clip) {
  if (frontEnd->invertFocusMark) frontEnd->invertFocusMark(canvas, mark, clip);
}

void TellReaders(GameWindow* window, const SceneChange& change) {
  if (frontEnd->tellReaders) frontEnd->tellReaders(window, change);
}

void Announce(GameWindow* window, const char* text) {
  if (frontEnd->announce) frontEnd->announce(window, text);
}
