// Numbers written in decimal, as "%d" writes them: done here, since the C library's formatting
// would bring its whole printf into the game (and there is none where the game runs in a
// browser).
#pragma once

#include <cstdint>

// Big enough for any 32-bit value: a sign and ten digits.
constexpr int kDecimalSize = 11;

// Writes `value` at `out` (no NUL); returns the count of bytes, at most kDecimalSize.
int WriteDecimal(int32_t value, char* out);
