// The window's geometry and the arithmetic of its input and dialogs: plain numbers in and
// out, no window needed.
#pragma once

#include "game/board.h"
#include "game/geometry.h"
#include "game/texts.h"
#include "resources/resource.h"

// The game's name: the main window's title and the caption of its message box. The artwork
// spells it in the button bar and on the board.
constexpr char kGameTitle[] = TXT_GAME_TITLE;

constexpr int kWindowWidth = 220;
constexpr int kWindowHeight = 260;

// The board: kBoardSize x kBoardSize cells of 50 x 50 from (10, 50).
constexpr int kBoardLeft = 10;
constexpr int kBoardTop = 50;
constexpr int kCellPixels = 50;
constexpr int kBoardPixels = kBoardSize * kCellPixels;

// The strip the running time is drawn in, and the colour of the box behind the text.
constexpr int kTimerLeft = 40, kTimerTop = 29, kTimerRight = 180, kTimerBottom = 50;
constexpr Rect kTimerRect = {kTimerLeft, kTimerTop, kTimerRight, kTimerBottom};
constexpr unsigned kTimerTextBackground = 0x206EA4;  // RGB(164, 110, 32) as a COLORREF

// A skin button's place and images. Its hit area includes the right and bottom edges, so it
// is one pixel wider and taller than the image drawn at (left, top).
struct ButtonPlace {
  int left, top, right, bottom;
  int normalImage, hoverImage;
};

enum ButtonId {
  AboutButton,
  CloseButton,
  MinimiseButton,
  NewGameButton,
  ResultsButton,
  kButtonCount
};

// In hit-testing order; the index is a ButtonId.
constexpr ButtonPlace kButtonPlaces[kButtonCount] = {
    {100, 11, 129, 28, IDB_ABOUT, IDB_ABOUT_HOVER},
    {192, 11, 209, 28, IDB_CLOSE, IDB_CLOSE_HOVER},
    {173, 11, 190, 28, IDB_MINIMISE, IDB_MINIMISE_HOVER},
    {11, 11, 56, 28, IDB_NEW_GAME, IDB_NEW_GAME_HOVER},
    {58, 11, 98, 28, IDB_RESULTS, IDB_RESULTS_HOVER},
};

// The pointer's shape over a tile that can slide, by its MoveDir: an arrow the way the tile
// would go. NoMove shows the system's standard arrow.
constexpr int kArrowCursors[NoMove] = {IDCUR_ARROW_DOWN, IDCUR_ARROW_LEFT, IDCUR_ARROW_UP,
                                       IDCUR_ARROW_RIGHT};

// The button under a client point, or -1.
int ButtonIndex(int x, int y);

// The board cell under a client point; false when the point is off the board.
bool CellAt(int x, int y, int* col, int* row);
// The client rectangle of board cell (col, row).
Rect CellRect(int col, int row);
// The hit rectangle of button `index`, every edge inside (so one pixel wider and taller than
// its image), as a Rect.
Rect ButtonArea(int index);

// Where a dialog goes so that it is centred on its owner (rectangles in screen pixels).
Point CenteredOrigin(const Rect& dialog, const Rect& owner);
