// The 4x4 sliding-tile board: its cells, the gap, and the moves that slide a tile into it.
#pragma once

#include <cstdint>

// The way one tile slides into the gap. The codes are fixed: the scramble draws them at
// random and they index the table of pointer shapes.
enum MoveDir : unsigned {
  MoveDown = 0,   // the tile above the gap slides down
  MoveLeft = 1,   // the tile right of the gap slides left
  MoveUp = 2,     // the tile below the gap slides up
  MoveRight = 3,  // the tile left of the gap slides right
  NoMove = 4,
};

constexpr int kBoardSize = 4;
constexpr int kCellCount = kBoardSize * kBoardSize;

// Cells are stored column by column: cell (col, row) is element col * kBoardSize + row.
extern const int32_t kSolvedLayout[kCellCount];

class Board {
 public:
  Board();
  virtual ~Board();

  // The solved layout, gap at column 3, row 3.
  void Reset();
  // Slides one tile into the gap; returns whether the board is solved afterwards. A move
  // that would take a tile from outside the board is refused and returns false.
  bool Move(unsigned dir);
  bool IsSolved() const;
  // The move that slides the tile at (col, row), or NoMove when it is not next to the gap.
  MoveDir DirectionFor(int col, int row) const;
  // Resets and scrambles with 200 random moves, seeded with the calendar second that
  // calendarClock gives, taken as a 32-bit value.
  void Shuffle();
  // The same scramble from a chosen seed.
  void ShuffleWithSeed(uint32_t seed);

  int32_t At(int col, int row) const { return cells[col * kBoardSize + row]; }

  int32_t cells[kCellCount];
  int32_t gapCol;
  int32_t gapRow;
};

extern Board board;

// The calendar time in whole seconds since 1970-01-01 00:00:00 UTC, from a clock that runs past
// January 2038, where a 32-bit time ends and every scramble after it would be the same. Each
// platform has its own: on Windows the system time as a file time
// (game/calendar_clock_win32.cpp), elsewhere the C library's 64-bit time
// (game/calendar_clock.cpp).
int64_t CalendarSeconds();
// The clock the scramble reads: CalendarSeconds, unless a test puts another in its place.
extern int64_t (*calendarClock)();
