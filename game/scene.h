// What the window shows, said once for every front end: the whole window, and each change (a
// move's two cells, a tick's timer text, a hover change's buttons), as copies of parts of the
// skin's pictures and the timer text, in the skin's pixels. A front end turns them into its
// platform's calls through CopyPicture and DrawTimerText (game/front_end.h); one that enlarges
// the skin does so there, once.
#pragma once

#include "game/change.h"
#include "game/geometry.h"

// A front end's drawing target for one paint or one change; never defined in the game.
struct Canvas;

// The format of the timer text, filled with the count of seconds.
constexpr char kTimerFormat[] = "Time elapsed - %d";
// Big enough for the format filled with any 32-bit count.
constexpr int kTimerTextSize = 32;

// The timer text as the scene draws it: its count, its format and the text it gives, the box
// it is centred in, and the colour behind it as a Windows COLORREF (0x00BBGGRR).
struct TimerText {
  int seconds;
  const char* format;
  char text[kTimerTextSize];
  Rect box;
  unsigned background;
};

// The timer text for `seconds`.
TimerText TimerTextFor(int seconds);

// The whole window: the background, the buttons, and while a game runs the timer text and the
// tiles, column by column. Button `litButton` shows its highlighted image (-1 for none): the
// Windows program paints every button normal, the native one the button under the pointer.
void PaintScene(Canvas* canvas, int litButton);
// The focus mark's dots, one rule for every front end: the pixels of the one-pixel edge of
// `mark` whose x + y is even, those inside `clip`, each handed to `dot(x, y)` once, along the
// top and bottom rows first, then down the sides.
template <typename Dot>
void ForEachFocusMarkDot(const Rect& mark, const Rect& clip, Dot dot) {
  const auto put = [&](int x, int y) {
    if ((x + y) % 2 == 0 && x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
      dot(x, y);
  };
  for (int x = mark.left; x < mark.right; ++x) {
    put(x, mark.top);
    put(x, mark.bottom - 1);
  }
  for (int y = mark.top + 1; y < mark.bottom - 1; ++y) {
    put(mark.left, y);
    put(mark.right - 1, y);
  }
}

// Only what `change` changed.
void DrawChange(Canvas* canvas, const SceneChange& change);
