// Decimal numbers.
#include "game/decimal.h"

int WriteDecimal(int32_t value, char* out) {
  char digits[kDecimalSize];
  int count = 0;
  // Worked in the unsigned magnitude, so that -2147483648 has one too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  int n = 0;
  if (value < 0) out[n++] = '-';
  while (count > 0) out[n++] = digits[--count];
  return n;
}
