// Texts filled with numbers and words.
#include "game/format.h"

#include "game/decimal.h"

// `size` must be at least 1, as the NUL is written even when nothing else fits.
void FormatText(char* out, int size, const char* format, FormatNumbers numbers, const char* text) {
  int n = 0, numbered = 0;
  auto put = [&](char c) {
    if (n < size - 1) out[n++] = c;
  };
  for (const char* f = format; *f; ++f) {
    if (f[0] == '%' && f[1] == 'd') {
      char digits[kDecimalSize];
      // A third "%d" writes 0 instead of reading past the two numbers.
      const int count = WriteDecimal(numbered < 2 ? numbers.n[numbered] : 0, digits);
      for (int i = 0; i < count; ++i) put(digits[i]);
      ++numbered;
      ++f;
    } else if (f[0] == '%' && f[1] == 's') {
      for (const char* t = text; *t; ++t) put(*t);
      ++f;
    } else {
      // Any other '%' is copied as it stands.
      put(*f);
    }
  }
  out[n] = '\0';
}
