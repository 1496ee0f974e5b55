// The texts of the best-times dialog.
#include "ui/results_text.h"

#include <cstdint>

#include "scores/score_table.h"

namespace {

// A control byte of a damaged name (a line end above all) would break its row or move the
// rows below it; in the dialog it reads as a space.
char Shown(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F ? ' ' : c;
}

// Writes `seconds` in decimal, as "%d" would, with a line end; returns the count of bytes.
// Done by hand: the C library's formatting would bring its whole printf into the game.
size_t AppendTimeLine(int32_t seconds, char* out) {
  char digits[10];
  int count = 0;
  // Worked in the unsigned magnitude, so that -2147483648 has one too.
  uint32_t magnitude =
      seconds < 0 ? 0u - static_cast<uint32_t>(seconds) : static_cast<uint32_t>(seconds);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  size_t n = 0;
  if (seconds < 0) out[n++] = '-';
  while (count > 0) out[n++] = digits[--count];
  out[n++] = '\n';
  return n;
}

}  // namespace

void BuildResultsTexts(const ScoreTable& table, char (&names)[kResultsTextSize],
                       char (&times)[kResultsTextSize]) {
  // kResultsTextSize holds any table: no check is needed.
  size_t n = 0, t = 0;
  for (const ScoreRecord& r : table.records) {
    const size_t len = ScoreNameLength(r);
    for (size_t i = 0; i < len; ++i) names[n++] = Shown(r.name[i]);
    names[n++] = '\n';
    t += AppendTimeLine(r.seconds, times + t);
  }
  names[n] = '\0';
  times[t] = '\0';
}
