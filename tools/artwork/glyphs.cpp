// The letter shapes: the pixel font of the button labels, and the strokes of the tile
// numbers and the title.
#include "glyphs.h"

#include <cstring>

// ---- The label font ---------------------------------------------------------------------

namespace {

// Supplies letter shapes in two forms, which share no data. Labels come from a table of 9-row
// pixel glyphs: measuring and visiting both look each character up there and step along by its
// width plus one blank column. Digits and title letters are built as centre lines without
// thickness, digits in a unit box for the caller to scale, title letters already in pixels and
// inset by half the pen. Nothing is substituted for an unsupported character; the program aborts.
constexpr int kLabelRows = kLabelCapHeight + 2;  // with the descenders

// The width is never stored: it is the length of the first row. All nine rows must be filled in,
// since the drawing loop reads every one.
struct PixelGlyph {
  char letter;
  const char* rows[kLabelRows];  // '#' marks a set pixel; all rows of a glyph have one width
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

const PixelGlyph& Glyph(char letter) {
  // The match is exact, so case matters: 'a' and 'A' are separate entries and 'B' has none. The
  // reference returned points into the static table and stays valid.
  for (const PixelGlyph& g : kLabelFont)
    if (g.letter == letter) return g;
  Fail("a label has a letter the label font lacks");
}

// Blank columns count too, so 'm' is 5 wide and 'i' is 1.
int GlyphWidth(const PixelGlyph& g) { return static_cast<int>(std::strlen(g.rows[0])); }

}  // namespace

int LabelWidth(const std::string& text) {
  int width = 0;
  // Every letter brings one blank column after it; the return drops the last one. "Zi" gives (5 +
  // 1) + (1 + 1) - 1 = 7, and an empty text gives 0 instead of -1.
  for (char c : text) width += GlyphWidth(Glyph(c)) + 1;
  return text.empty() ? 0 : width - 1;
}

// Must advance exactly as LabelWidth does, or labels centred or sized by that width would no
// longer fit their pixels.
void ForEachLabelPixel(const std::string& text, const std::function<void(int, int)>& visit) {
  int x = 0;
  for (char c : text) {
    const PixelGlyph& g = Glyph(c);
    // Blank descender rows are scanned as well, so row numbers mean the same height for each
    // letter.
    for (int row = 0; row < kLabelRows; ++row)
      for (int col = 0; g.rows[row][col] != '\0'; ++col)
        if (g.rows[row][col] == '#') visit(x + col, row);
    x += GlyphWidth(g) + 1;
  }
}

// ---- Digits -----------------------------------------------------------------------------

Stroke DigitStroke(int digit) {
  // Arc angles run clockwise on screen from +x, so 180 to 360 is the upper half of an ellipse.
  // Angles past 360 let one arc sweep through the right-hand side without a break.
  Stroke s;
  switch (digit) {
    case 0:
      s.Arc({0.5, 0.3}, 0.5, 0.3, 180, 360).Line({1, 0.3}, {1, 0.7});
      s.Arc({0.5, 0.7}, 0.5, 0.3, 0, 180).Line({0, 0.7}, {0, 0.3});
      break;
    case 1:
      s.Line({0.56, 0}, {0.56, 1}).Line({0.56, 0}, {0.16, 0.24}).Line({0.14, 1}, {0.98, 1});
      break;
    case 2:
      // The diagonal starts where the arc ends: 400 degrees is 40, giving x = 0.5 + 0.5 * 0.766 =
      // 0.883 and y = 0.28 + 0.28 * 0.643 = 0.46. Changing the arc means recomputing this point.
      s.Arc({0.5, 0.28}, 0.5, 0.28, 195, 400).Line({0.883, 0.46}, {0, 1}).Line({0, 1}, {1, 1});
      break;
    case 3:
      // Both bowls meet at (0.5, 0.5): the upper ends at 450, its lowest point, and the lower
      // starts at 270, its highest.
      s.Arc({0.5, 0.25}, 0.45, 0.25, 200, 450).Arc({0.5, 0.75}, 0.5, 0.25, 270, 515);
      s.Line({0.3, 0.5}, {0.5, 0.5});
      break;
    case 4:
      s.Line({0.74, 1}, {0.74, 0}).Line({0.74, 0}, {0, 0.68}).Line({0, 0.68}, {1, 0.68});
      break;
    case 5:
      s.Line({0.94, 0}, {0.12, 0}).Line({0.12, 0}, {0.09, 0.5});
      // At 215 degrees the bowl begins at about (0.09, 0.5), the foot of the stem.
      s.Arc({0.5, 0.68}, 0.5, 0.32, 215, 515);
      break;
    case 6:
      // The tail leaves the bowl's leftmost point, (0, 0.68), and curves up to about (0.75, 0.01).
      s.Arc({0.5, 0.68}, 0.5, 0.32, 0, 360).Arc({0.95, 0.68}, 0.95, 0.68, 180, 258);
      break;
    case 7:
      s.Line({0, 0}, {1, 0}).Line({1, 0}, {0.38, 1});
      break;
    case 8:
      // The loops overlap slightly, the upper ending at y = 0.5 and the lower starting at 0.47.
      s.Arc({0.5, 0.25}, 0.44, 0.25, 0, 360).Arc({0.5, 0.735}, 0.5, 0.265, 0, 360);
      break;
    case 9:
      // This is the 6 turned by half a circle: each centre (x, y) becomes (1 - x, 1 - y), so keep
      // the two in step.
      s.Arc({0.5, 0.32}, 0.5, 0.32, 0, 360).Arc({0.05, 0.32}, 0.95, 0.68, 0, 78);
      break;
    default:
      // Takes the value, not the character: 7 is accepted, '7' ends up here.
      Fail("a number has a character that is not a digit");
  }
  return s;
}

// ---- The title --------------------------------------------------------------------------

Stroke TitleLetter(char letter, double cap, double xHeight, double pen, double& advance) {
  // Half the pen: centre lines are inset by it so that the ink, not the line, touches the stated
  // heights and widths.
  const double r = pen / 2;
  Stroke s;
  switch (letter) {
    case 'Z': {
      const double w = cap * 0.62;
      // With cap 100 and pen 10, w is 62 and the line runs from x 5 to 57 and y -95 to -5, so the
      // ink fills 0 to 62 and -100 to 0.
      s.Line({r, -cap + r}, {w - r, -cap + r})
          .Line({w - r, -cap + r}, {r, -r})
          .Line({r, -r}, {w - r, -r});
      advance = w;
      break;
    }
    case 'e': {
      const double w = xHeight * 0.88, rx = w / 2 - r, ry = xHeight / 2 - r;
      const PointF c{w / 2, -xHeight / 2};
      // Going from 360 down to 42 draws anticlockwise from the bar's right end over the top and
      // round the bottom, leaving the gap below the bar open.
      s.Line({c.x - rx, c.y}, {c.x + rx, c.y}).Arc(c, rx, ry, 360, 42);
      advance = w;
      break;
    }
    case 'l':
      // The stem rises 0.3 of a pen above the capitals: for cap 100 and pen 10 its ink tops out at
      // -103.
      s.Line({r, -cap - pen * 0.3 + r}, {r, -r});
      advance = pen;
      break;
    case 'v': {
      const double w = xHeight * 0.9;
      s.Line({r, -xHeight + r}, {w / 2, -r}).Line({w / 2, -r}, {w - r, -xHeight + r});
      advance = w;
      break;
    }
    case 'o': {
      const double w = xHeight * 0.88;
      // The pen must be thinner than w, or the horizontal radius is no longer positive.
      s.Arc({w / 2, -xHeight / 2}, w / 2 - r, xHeight / 2 - r, 0, 360);
      advance = w;
      break;
    }
    default:
      Fail("the title has a letter the title font lacks");
  }
  return s;
}
