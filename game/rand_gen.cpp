// The 15-bit linear congruential generator that scrambles the board.
#include "game/rand_gen.h"

RandGen randGen;

int RandGen::Next() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}
