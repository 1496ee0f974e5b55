// The program's one random source: a 15-bit linear congruential generator.
#pragma once

#include <cstdint>

struct RandGen {
  void Seed(uint32_t s) { state = s; }
  // The next value, 0..32767.
  int Next();

  uint32_t state = 1;
};

extern RandGen randGen;
