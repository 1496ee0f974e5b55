// What the main window draws for each change, read from its drawing calls: a slid tile, a
// timer tick and a moved highlight copy only what changed, and never repaint the window.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/front_end.h"
#include "game/layout.h"
#include "tests/recording_window.h"
#include "tests/ui/draw_calls.h"
#include "ui_support.h"
#include "win32/game_window.h"
#include "win32/skin.h"

namespace {

// ---- Drawing calls as text --------------------------------------------------------------

const char* const kButtonNames[kButtonCount] = {"About", "Close", "Minimise", "New game",
                                                "Results"};

bool SamePicture(const Picture& a, const Picture& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// What a copy's source holds: a button's image by its handle, the background and the tile
// sheet (which the skin keeps to itself) by their pixels.
std::string SourceName(HBITMAP source) {
  if (!source) return "no bitmap";
  for (int b = 0; b < kButtonCount; ++b) {
    if (source == skinButtons[b].normal) return std::string(kButtonNames[b]) + " normal";
    if (source == skinButtons[b].hover) return std::string(kButtonNames[b]) + " hover";
  }
  const Picture shown = PictureOf(source);
  if (SamePicture(shown, LoadSkinPicture(IDB_BACKGROUND))) return "background";
  if (SamePicture(shown, LoadSkinPicture(IDB_TILES))) return "tiles";
  return "a " + std::to_string(shown.width) + "x" + std::to_string(shown.height) + " bitmap";
}

std::string PointText(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// "BitBlt 60,100 50x50 from background at 60,100": a copy to `to` from `source` at (sx, sy).
std::string CopyText(Rect to, const std::string& source, int sx, int sy) {
  return "BitBlt " + PointText(to.left, to.top) + " " + std::to_string(to.right - to.left) + "x" +
         std::to_string(to.bottom - to.top) + " from " + source + " at " + PointText(sx, sy);
}

// "DrawTextA in 40,29-180,50: Time elapsed - 5".
std::string TextText(Rect in, const std::string& text) {
  return "DrawTextA in " + PointText(in.left, in.top) + "-" + PointText(in.right, in.bottom) +
         ": " + text;
}

std::string Describe(const DrawCall& call) {
  const Rect target = {call.target.left, call.target.top, call.target.right, call.target.bottom};
  switch (call.kind) {
    case BitBltCall:
      return CopyText(target, SourceName(call.source), call.sourceAt.x, call.sourceAt.y);
    case DrawTextACall:
      return TextText(target, call.text);
    default:
      return DrawCallName(call.kind);
  }
}

// The calls that put pixels on the window (BitBlt and DrawTextA) and those of a paint
// (BeginPaint, EndPaint), made while `action` runs and while the messages it leaves waiting
// are dispatched, so that a repaint asked for and left to the queue shows too. What only sets
// up the drawing (device contexts, selections, colours) is left out.
CallSequence DrawingCalls(const std::function<void()>& action) {
  PumpMessages();
  drawCallTally = DrawCallTally();
  const char* missing = nullptr;
  if (!StartCountingDrawCalls(true, &missing)) {
    ADD_FAILURE() << missing << " is not in the test program's import table";
    return {"not recorded"};
  }
  action();
  PumpMessages();
  StopCountingDrawCalls();
  CallSequence drawn;
  for (const DrawCall& call : drawCallTally.log)
    if (call.kind == BitBltCall || call.kind == DrawTextACall || call.kind == BeginPaintCall ||
        call.kind == EndPaintCall)
      drawn.push_back(Describe(call));
  return drawn;
}

// ---- Expected calls ---------------------------------------------------------------------

// The cleared cell: the background's own square at the same place.
std::string ClearCell(int col, int row) {
  const Rect cell = CellRect(col, row);
  return CopyText(cell, "background", cell.left, cell.top);
}

// Tile `value` drawn in cell (col, row) from its place on the 4 x 4 sheet.
std::string DrawTile(int col, int row, int value) {
  return CopyText(CellRect(col, row), "tiles", kCellPixels * ((value - 1) % kBoardSize),
                  kCellPixels * ((value - 1) / kBoardSize));
}

std::string DrawButton(int button, bool hover) {
  const ButtonPlace& b = kButtonPlaces[button];
  return CopyText({b.left, b.top, b.right, b.bottom},
                  std::string(kButtonNames[button]) + (hover ? " hover" : " normal"), 0, 0);
}

std::string DrawTimer(int seconds) {
  return TextText(kTimerStrip, "Time elapsed - " + std::to_string(seconds));
}

// A game whose gap is at column 1, row 1, so that it has a neighbour on every side.
Board GapInside() { return BoardAfter({MoveDown, MoveRight, MoveDown, MoveRight}); }

using Redraw = MainWindowTest;

TEST_F(Redraw, EachChangeDrawsOnlyWhatChangedAndNeverPaintsTheWindow) {
  const Board start = GapInside();
  const POINT newGame = ButtonCenter(NewGameButton), results = ButtonCenter(ResultsButton);
  const POINT about = ButtonCenter(AboutButton);
  // The tile a press on (col, row) slides into the gap at (1, 1): the gap cell gets it.
  auto Slide = [&](int col, int row) {
    return CallSequence{ClearCell(col, row), DrawTile(1, 1, start.At(col, row))};
  };
  struct {
    const char* what;
    std::function<void(HWND)> before, action;
    CallSequence drawn;
  } cases[] = {
      {"a press on the tile above the gap", nullptr, [](HWND w) { PressAt(w, CellX(1), CellY(0)); },
       Slide(1, 0)},
      {"a press on the tile right of the gap", nullptr,
       [](HWND w) { PressAt(w, CellX(2), CellY(1)); }, Slide(2, 1)},
      {"a press on the tile below the gap", nullptr, [](HWND w) { PressAt(w, CellX(1), CellY(2)); },
       Slide(1, 2)},
      {"a press on the tile left of the gap", nullptr,
       [](HWND w) { PressAt(w, CellX(0), CellY(1)); }, Slide(0, 1)},
      {"a press on the gap", nullptr, [](HWND w) { PressAt(w, CellX(1), CellY(1)); }, {}},
      {"a timer tick", nullptr, [](HWND w) { SendMessageA(w, WM_TIMER, 0, 0); }, {DrawTimer(42)}},
      {"from one button to another",
       [&](HWND w) { MoveTo(w, newGame.x, newGame.y); },
       [&](HWND w) { MoveTo(w, results.x, results.y); },
       {DrawButton(NewGameButton, false), DrawButton(ResultsButton, true)}},
      {"onto a button from none",
       [](HWND w) { MoveTo(w, 150, 20); },
       [&](HWND w) { MoveTo(w, about.x, about.y); },
       {DrawButton(AboutButton, true)}},
      {"off a button onto none",
       [&](HWND w) { MoveTo(w, about.x, about.y); },
       [](HWND w) { MoveTo(w, 150, 20); },
       {DrawButton(AboutButton, false)}},
      {"within one button",
       [&](HWND w) { MoveTo(w, about.x, about.y); },
       [&](HWND w) { MoveTo(w, about.x + 1, about.y); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShowRunningGame(start, 41);
    if (c.before) c.before(window);
    EXPECT_TRUE(OkSequence(DrawingCalls([&] { c.action(window); }), c.drawn, c.what));
  }
}

// The window's own procedure, and how many times the window was asked to erase its background
// since the count was last cleared.
WNDPROC windowProc = nullptr;
int erases = 0;

LRESULT CALLBACK CountingErases(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) ++erases;
  return CallWindowProcA(windowProc, window, message, wParam, lParam);
}

// A repaint the game asks for draws over what the window shows; the class's brush never fills
// it first, which would flash between the two.
TEST_F(Redraw, TheRepaintsTheGameAsksForAreNotErasedFirst) {
  windowProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingErases)));
  const POINT newGame = ButtonCenter(NewGameButton);
  struct {
    const char* what;
    std::function<void()> ask;
  } cases[] = {
      {"a new game", [&] { PressAt(window, newGame.x, newGame.y); }},
      {"the end of a game", [&] { RequestRepaint(AsGameWindow(window), nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateWindow(window);
    erases = 0;
    c.ask();
    UpdateWindow(window);
    EXPECT_EQ(erases, 0);
  }
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
}

}  // namespace
