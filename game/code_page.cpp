// Windows-1252 and UTF-8, both ways.
#include "game/code_page.h"

#include <cstdint>

namespace {

constexpr uint32_t kUndefined = 0xFFFD;
constexpr char kUnmapped = '?';

// Windows-1252's characters for the bytes 0x80 to 0x9F; every other byte is its own code
// point (ASCII and Latin-1).
constexpr uint32_t kHighControls[32] = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178};

uint32_t CodePointOf(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

size_t PutUtf8(uint32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (c >> 12));
  out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
  return 3;
}

// What Windows writes in this code page for a character it lacks but has a near one for
// (its "best fit"): the Latin Extended-A letters U+0100 to U+017F as their letters without
// the mark ('?' where there is none, or the letter is the code page's own: Œ, œ, Š, š, Ÿ, Ž, ž).
constexpr char kLatinExtendedA[] =
    "AaAaAaCcCcCcCcDd"        // Ā ā Ă ă Ą ą Ć ć Ĉ ĉ Ċ ċ Č č Ď ď
    "\xD0" "dEeEeEeEeEeGgGg"  // Đ (as Ð) đ Ē ē Ĕ ĕ Ė ė Ę ę Ě ě Ĝ ĝ Ğ ğ
    "GgGgHhHhIiIiIiIi"        // Ġ ġ Ģ ģ Ĥ ĥ Ħ ħ Ĩ ĩ Ī ī Ĭ ĭ Į į
    "Ii??JjKk?LlLlLl?"        // İ ı Ĳ ĳ Ĵ ĵ Ķ ķ ĸ Ĺ ĺ Ļ ļ Ľ ľ Ŀ
    "?LlNnNnNn???OoOo"        // ŀ Ł ł Ń ń Ņ ņ Ň ň ŉ Ŋ ŋ Ō ō Ŏ ŏ
    "Oo??RrRrRrSsSsSs"        // Ő ő Œ œ Ŕ ŕ Ŗ ŗ Ř ř Ś ś Ŝ ŝ Ş ş
    "??TtTtTtUuUuUuUu"        // Š š Ţ ţ Ť ť Ŧ ŧ Ũ ũ Ū ū Ŭ ŭ Ů ů
    "UuUuWwYy?ZzZz???";       // Ű ű Ų ų Ŵ ŵ Ŷ ŷ Ÿ Ź ź Ż ż Ž ž ſ
static_assert(sizeof kLatinExtendedA == 0x80 + 1, "one byte for each of U+0100 to U+017F");

// Latin Extended-B's vowels with a caron, and ü with a mark over its dots: U+01CD to U+01DC.
constexpr char kCaronVowels[] = "AaIiOoUu\xDC\xFC\xDC\xFC\xDC\xFC\xDC\xFC";
static_assert(sizeof kCaronVowels == 0x01DC - 0x01CD + 2, "one byte for each of U+01CD to U+01DC");

// The full-width forms of ASCII's printable characters, U+FF01 to U+FF5E, are those characters.
constexpr uint32_t kFullWidthFirst = 0xFF01, kFullWidthLast = 0xFF5E, kFullWidthOffset = 0xFEE0;

char BestFitOf(uint32_t c) {
  if (c >= 0x0100 && c <= 0x017F) return kLatinExtendedA[c - 0x0100];
  if (c >= 0x01CD && c <= 0x01DC) return kCaronVowels[c - 0x01CD];
  if (c >= kFullWidthFirst && c <= kFullWidthLast) return static_cast<char>(c - kFullWidthOffset);
  return kUnmapped;
}

char ByteOf(uint32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == c && c != kUndefined) return static_cast<char>(0x80 + i);
  return BestFitOf(c);
}

// The code point of the UTF-8 sequence at `p`, and its length in `*length`; a malformed or
// overlong sequence is one byte long and has no code point (returned as kUndefined).
uint32_t ReadUtf8(const unsigned char* p, size_t* length) {
  *length = 1;
  if (p[0] < 0x80) return p[0];
  int extra;
  uint32_t c, least;
  if ((p[0] & 0xE0) == 0xC0) {
    extra = 1, c = p[0] & 0x1F, least = 0x80;
  } else if ((p[0] & 0xF0) == 0xE0) {
    extra = 2, c = p[0] & 0x0F, least = 0x800;
  } else if ((p[0] & 0xF8) == 0xF0) {
    extra = 3, c = p[0] & 0x07, least = 0x10000;
  } else {
    return kUndefined;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return kUndefined;  // a NUL stops here too
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (c < least || c > 0x10FFFF) return kUndefined;
  *length = 1 + extra;
  return c;
}

}  // namespace

void Utf8FromCodePage(const char* text, size_t length, char* out, size_t outSize) {
  size_t n = 0;
  for (size_t i = 0; i < length; ++i) {
    char utf8[3];
    const size_t size = PutUtf8(CodePointOf(static_cast<unsigned char>(text[i])), utf8);
    if (n + size >= outSize) break;
    for (size_t k = 0; k < size; ++k) out[n++] = utf8[k];
  }
  if (outSize > 0) out[n] = '\0';
}

size_t Utf8PrefixBytes(const char* text, size_t maxLength) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  size_t n = 0, bytes = 0;
  while (p[bytes] && n < maxLength) {
    size_t length;
    ReadUtf8(p + bytes, &length);
    bytes += length;
    ++n;
  }
  return bytes;
}

size_t CodePageFromUtf8(const char* text, char* out, size_t maxLength) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  size_t n = 0;
  while (*p && n < maxLength) {
    size_t length;
    const uint32_t c = ReadUtf8(p, &length);
    out[n++] = length == 1 && c == kUndefined ? kUnmapped : ByteOf(c);
    p += length;
  }
  out[n] = '\0';
  return n;
}
