// The board's layout, its moves and its scramble.
#include "game/board.h"

#include <cstring>

#include "game/rand_gen.h"

// The first four numbers are column 0 from top to bottom, so the rows read 1 2 3 4, 5 6 7 8 and so
// on.
const int32_t kSolvedLayout[kCellCount] = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 0};

namespace {
// Refused moves and NoMove draws count towards these, so fewer tiles may slide.
constexpr int kScrambleMoves = 200;
// Next() / 8191 gives 0..4: the four move codes and, for the four largest draws, NoMove.
constexpr int kDrawDivisor = 8191;
}  // namespace

Board board;

Board::Board() { Reset(); }

Board::~Board() = default;

// gapCol and gapRow must name the cell that holds 0, here element 3 * 4 + 3 = 15.
void Board::Reset() {
  std::memcpy(cells, kSolvedLayout, sizeof cells);
  gapCol = kBoardSize - 1;
  gapRow = kBoardSize - 1;
}

bool Board::Move(unsigned dir) {
  // Bound before gapCol and gapRow change, so the tile lands in the old gap. From the solved
  // layout, MoveDown copies 12 from element 14 to 15, then element 14 becomes the gap.
  int32_t& gap = cells[gapCol * kBoardSize + gapRow];
  switch (dir) {
    case MoveDown:
      if (gapRow <= 0) return false;
      gap = At(gapCol, gapRow - 1);
      --gapRow;
      break;
    case MoveLeft:
      if (gapCol >= kBoardSize - 1) return false;
      gap = At(gapCol + 1, gapRow);
      ++gapCol;
      break;
    case MoveUp:
      if (gapRow >= kBoardSize - 1) return false;
      gap = At(gapCol, gapRow + 1);
      ++gapRow;
      break;
    case MoveRight:
      if (gapCol <= 0) return false;
      gap = At(gapCol - 1, gapRow);
      --gapCol;
      break;
    // Any other code moves nothing: the 0 is written again where it was.
    default:
      break;
  }
  cells[gapCol * kBoardSize + gapRow] = 0;
  return IsSolved();
}

bool Board::IsSolved() const {
  for (int i = 0; i < kCellCount; ++i) {
    if (cells[i] != kSolvedLayout[i]) return false;
  }
  return true;
}

// The gap's own cell gives NoMove, as both differences are 0.
MoveDir Board::DirectionFor(int col, int row) const {
  if (col == gapCol) {
    if (gapRow - row == 1) return MoveDown;
    if (gapRow - row == -1) return MoveUp;
    return NoMove;
  }
  if (row == gapRow) {
    if (gapCol - col == 1) return MoveRight;
    if (gapCol - col == -1) return MoveLeft;
  }
  return NoMove;
}

int64_t (*calendarClock)() = CalendarSeconds;

// The low 32 bits of the second: after 2106 the seeds begin again from 0.
void Board::Shuffle() { ShuffleWithSeed(static_cast<uint32_t>(calendarClock())); }

void Board::ShuffleWithSeed(uint32_t seed) {
  // Starting solved and making only legal slides keeps the board solvable, and makes the layout
  // depend on the seed alone.
  Reset();
  randGen.Seed(seed);
  for (int i = 0; i < kScrambleMoves; ++i) {
    Move(static_cast<unsigned>(randGen.Next() / kDrawDivisor));
  }
}
