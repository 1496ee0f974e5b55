// Texts filled with numbers and words, as "%d" and "%s" fill them: done here, since the C
// library's formatting would bring its whole printf into the game.
#pragma once

// Room for any text the game announces or names a control with (game/texts.h's TXT_A11Y_).
constexpr int kSaidTextSize = 96;

// The numbers a format's "%d" take, the first one first.
struct FormatNumbers {
  int n[2];
};

// Writes `format` to `out` (room for `size` bytes, NUL included) with its first two "%d"
// filled with `numbers`, in order, and each "%s" with `text`; what does not fit is cut.
void FormatText(char* out, int size, const char* format, FormatNumbers numbers, const char* text);
