#include "glyphs.h"

#include <cstring>
#include <stdexcept>

namespace zelvo::artwork {

namespace {

struct PixelGlyph {
  char letter;
  const char* rows[9];  // '#' marks a set pixel; all rows of a glyph have one width
};

// clang-format off
const PixelGlyph kLabelFont[] = {
    {' ', {".", ".", ".", ".", ".", ".", ".", ".", "."}},
    {'-', {"...", "...", "...", "###", "...", "...", "...", "...", "..."}},
    {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#", "....", "...."}},
    {'N', {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#", "....", "...."}},
    {'R', {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#", "....", "...."}},
    {'S', {".###", "#...", "#...", ".##.", "...#", "...#", "###.", "....", "...."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".....", "....."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####", ".....", "....."}},
    {'a', {"....", "....", ".##.", "...#", ".###", "#..#", ".###", "....", "...."}},
    {'b', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "###.", "....", "...."}},
    {'c', {"....", "....", ".###", "#...", "#...", "#...", ".###", "....", "...."}},
    {'d', {"...#", "...#", ".###", "#..#", "#..#", "#..#", ".###", "....", "...."}},
    {'e', {"....", "....", ".##.", "#..#", "####", "#...", ".###", "....", "...."}},
    {'f', {".##", "#..", "###", "#..", "#..", "#..", "#..", "...", "..."}},
    {'g', {"....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
    {'h', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
    {'i', {"#", ".", "#", "#", "#", "#", "#", ".", "."}},
    {'j', {".#", "..", ".#", ".#", ".#", ".#", ".#", ".#", "#."}},
    {'k', {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#", "....", "...."}},
    {'l', {"#", "#", "#", "#", "#", "#", "#", ".", "."}},
    {'m', {".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", ".....", "....."}},
    {'n', {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
    {'o', {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##.", "....", "...."}},
    {'p', {"....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}},
    {'q', {"....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", "...#"}},
    {'r', {"....", "....", "#.##", "##..", "#...", "#...", "#...", "....", "...."}},
    {'s', {"....", "....", ".###", "#...", ".##.", "...#", "###.", "....", "...."}},
    {'t', {".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#", "...", "..."}},
    {'u', {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "....", "...."}},
    {'v', {".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", ".....", "....."}},
    {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."}},
    {'x', {"....", "....", "#..#", "#..#", ".##.", "#..#", "#..#", "....", "...."}},
    {'y', {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
    {'z', {"....", "....", "####", "...#", ".##.", "#...", "####", "....", "...."}},
};
// clang-format on

const PixelGlyph& glyph(char letter) {
  for (const PixelGlyph& g : kLabelFont)
    if (g.letter == letter) return g;
  throw std::invalid_argument(std::string("no label glyph for '") + letter + "'");
}

int glyph_width(const PixelGlyph& g) { return int(std::strlen(g.rows[0])); }

}  // namespace

int label_width(const std::string& text) {
  int width = 0;
  for (char c : text) width += glyph_width(glyph(c)) + 1;
  return text.empty() ? 0 : width - 1;
}

void for_each_label_pixel(const std::string& text, const std::function<void(int, int)>& visit) {
  int x = 0;
  for (char c : text) {
    const PixelGlyph& g = glyph(c);
    for (int row = 0; row < 9; ++row)
      for (int col = 0; g.rows[row][col] != '\0'; ++col)
        if (g.rows[row][col] == '#') visit(x + col, row);
    x += glyph_width(g) + 1;
  }
}

Stroke digit_stroke(int digit) {
  Stroke s;
  switch (digit) {
    case 0:
      s.arc({0.5, 0.3}, 0.5, 0.3, 180, 360).line({1, 0.3}, {1, 0.7});
      s.arc({0.5, 0.7}, 0.5, 0.3, 0, 180).line({0, 0.7}, {0, 0.3});
      break;
    case 1:
      s.line({0.56, 0}, {0.56, 1}).line({0.56, 0}, {0.16, 0.24}).line({0.14, 1}, {0.98, 1});
      break;
    case 2:
      s.arc({0.5, 0.28}, 0.5, 0.28, 195, 400).line({0.883, 0.46}, {0, 1}).line({0, 1}, {1, 1});
      break;
    case 3:
      s.arc({0.5, 0.25}, 0.45, 0.25, 200, 450).arc({0.5, 0.75}, 0.5, 0.25, 270, 515);
      s.line({0.3, 0.5}, {0.5, 0.5});
      break;
    case 4:
      s.line({0.74, 1}, {0.74, 0}).line({0.74, 0}, {0, 0.68}).line({0, 0.68}, {1, 0.68});
      break;
    case 5:
      s.line({0.94, 0}, {0.12, 0}).line({0.12, 0}, {0.09, 0.5});
      s.arc({0.5, 0.68}, 0.5, 0.32, 215, 515);
      break;
    case 6:
      s.arc({0.5, 0.68}, 0.5, 0.32, 0, 360).arc({0.95, 0.68}, 0.95, 0.68, 180, 258);
      break;
    case 7:
      s.line({0, 0}, {1, 0}).line({1, 0}, {0.38, 1});
      break;
    case 8:
      s.arc({0.5, 0.25}, 0.44, 0.25, 0, 360).arc({0.5, 0.735}, 0.5, 0.265, 0, 360);
      break;
    case 9:
      s.arc({0.5, 0.32}, 0.5, 0.32, 0, 360).arc({0.05, 0.32}, 0.95, 0.68, 0, 78);
      break;
    default:
      throw std::invalid_argument("not a digit");
  }
  return s;
}

Stroke title_letter(char letter, double cap, double x_height, double pen, double& advance) {
  const double r = pen / 2;
  Stroke s;
  switch (letter) {
    case 'Z': {
      const double w = cap * 0.62;
      s.line({r, -cap + r}, {w - r, -cap + r})
          .line({w - r, -cap + r}, {r, -r})
          .line({r, -r}, {w - r, -r});
      advance = w;
      break;
    }
    case 'e': {
      const double w = x_height * 0.88, rx = w / 2 - r, ry = x_height / 2 - r;
      const Point c{w / 2, -x_height / 2};
      s.line({c.x - rx, c.y}, {c.x + rx, c.y}).arc(c, rx, ry, 360, 42);
      advance = w;
      break;
    }
    case 'l':
      s.line({r, -cap - pen * 0.3 + r}, {r, -r});
      advance = pen;
      break;
    case 'v': {
      const double w = x_height * 0.9;
      s.line({r, -x_height + r}, {w / 2, -r}).line({w / 2, -r}, {w - r, -x_height + r});
      advance = w;
      break;
    }
    case 'o': {
      const double w = x_height * 0.88;
      s.arc({w / 2, -x_height / 2}, w / 2 - r, x_height / 2 - r, 0, 360);
      advance = w;
      break;
    }
    default:
      throw std::invalid_argument(std::string("no title glyph for '") + letter + "'");
  }
  return s;
}

}  // namespace zelvo::artwork
