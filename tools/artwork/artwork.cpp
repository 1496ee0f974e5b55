// Draws the game's background, tile sheet, buttons, arrow cursors and icon, and encodes them.
#include "artwork.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "encode.h"
#include "game/board.h"
#include "game/layout.h"
#include "glyphs.h"
#include "raster.h"

namespace {

// ---- Layout -----------------------------------------------------------------------------

// The game places the board, the timer and the buttons (game/layout.h); the frame's opening, the
// bar's engraved line and the slot behind the timer are the artwork's own, with inclusive
// bounds.

constexpr int kBoardRight = kBoardLeft + kBoardPixels;  // just outside the board
constexpr int kBoardBottom = kBoardTop + kBoardPixels;  // just outside the board

// The opening inside the bronze frame: the button bar, the timer strip and the board, whose
// left, right and bottom edges it shares.
constexpr int kInnerLeft = kBoardLeft, kInnerTop = 11;
constexpr int kInnerRight = kBoardRight - 1, kInnerBottom = kBoardBottom - 1;
// The engraved line between the button bar and the timer strip.
constexpr int kBarSeparator = 28;
// The timer strip across the opening, and the sunken slot in it behind the running time.
constexpr int kStripTop = kTimerTop, kStripBottom = kTimerBottom - 1;
constexpr int kSlotLeft = kTimerLeft, kSlotRight = kTimerRight - 1;

enum ButtonMark { LabelMark, CrossMark, BarMark };

struct ButtonArt {
  const char* name;  // file name without ".bmp"
  ButtonId id;       // where the game draws it
  ButtonMark mark;
  const char* label;
};

const ButtonArt kButtons[] = {
    {"button_newgame", NewGameButton, LabelMark, "New game"},
    {"button_results", ResultsButton, LabelMark, "Results"},
    {"button_about", AboutButton, LabelMark, "About"},
    {"button_minimise", MinimiseButton, BarMark, nullptr},
    {"button_close", CloseButton, CrossMark, nullptr},
};

// A button's image fills its place but for the place's right and bottom edges.
int ImageWidth(const ButtonPlace& place) { return place.right - place.left; }
int ImageHeight(const ButtonPlace& place) { return place.bottom - place.top; }

// The background has a palette of its own; the tiles, the buttons and the icon have 16 colours.
constexpr int kBackgroundColours = 210, kBackgroundBits = 8;
constexpr int kPaletteBits = 4;
constexpr size_t kPaletteSize = static_cast<size_t>(1) << kPaletteBits;

// The light comes from the top left everywhere: in the plane, surfaces whose
// outward normal points along kLight are lit.
constexpr double kLightX = -0.70710678118654752, kLightY = -0.70710678118654752;

// ---- Colours ----------------------------------------------------------------------------

// Bronze of the frame and the studs.
constexpr Rgb kOutline{28, 17, 7};
constexpr Rgb kBronzeBright{248, 218, 150};
constexpr Rgb kBronzeLight{222, 178, 102};
constexpr Rgb kBronze{182, 128, 56};
constexpr Rgb kBronzeShade{130, 86, 34};
constexpr Rgb kBronzeDeep{86, 53, 20};
// Dark walnut behind the buttons and the timer.
constexpr Rgb kPanelTop{68, 46, 25};
constexpr Rgb kPanelBottom{50, 33, 17};
constexpr Rgb kGrooveDark{26, 17, 8};
constexpr Rgb kGrooveLight{98, 69, 37};
constexpr Rgb kSlot{36, 23, 11};
constexpr Rgb kSlotShadow{20, 13, 6};
constexpr Rgb kSlotLight{104, 74, 40};
// The board: deep teal with a soft glow behind the title.
constexpr Rgb kBoardGlow{44, 124, 132};
constexpr Rgb kBoardDeep{9, 38, 47};
// Gold lettering.
constexpr Rgb kGoldTop{255, 232, 146};
constexpr Rgb kGoldBottom{212, 136, 36};
constexpr Rgb kGoldShine{255, 252, 230};
constexpr Rgb kGoldDark{118, 62, 14};
constexpr Rgb kGoldOutline{46, 24, 6};
constexpr Rgb kPaleGold{240, 212, 146};
// Buttons.
constexpr Rgb kButtonOutline{22, 22, 26};
constexpr Rgb kButtonHighlight{224, 226, 230};
constexpr Rgb kButtonLight{176, 179, 185};
constexpr Rgb kButtonShade{92, 94, 101};
constexpr Rgb kButtonShadow{60, 61, 67};
constexpr Rgb kButtonFace[4] = {{148, 151, 158}, {139, 142, 149}, {130, 133, 140}, {121, 124, 131}};
constexpr Rgb kLabelWhite{255, 255, 255};
constexpr Rgb kLabelYellow{255, 224, 64};
constexpr Rgb kLabelShadow{34, 34, 40};
// Tiles: ivory faces with deep red numbers, dark teal grooves.
constexpr Rgb kGroove{14, 32, 38};
constexpr Rgb kIvoryShine{255, 253, 244};
constexpr Rgb kIvoryLight{249, 241, 219};
constexpr Rgb kIvory{229, 214, 175};
constexpr Rgb kIvoryShade{206, 187, 142};
constexpr Rgb kIvoryDeep{168, 144, 98};
constexpr Rgb kIvoryDark{124, 102, 64};
constexpr Rgb kInk{120, 24, 20};
constexpr Rgb kWell{22, 62, 70};
constexpr Rgb kWellShadow{10, 30, 36};
constexpr Rgb kWellLight{46, 100, 108};

// ---- Shared helpers ---------------------------------------------------------------------

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// Signed distance from p to the rounded rectangle [x0, x1] x [y0, y1] with
// corner radius r (negative inside), and the outward normal there.
struct Edge {
  double distance;
  double nx, ny;
};

Edge RoundedRect(PointF p, double x0, double y0, double x1, double y1, double r) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double sx = p.x < cx ? -1 : 1, sy = p.y < cy ? -1 : 1;
  const double ax = std::fabs(p.x - cx) - ((x1 - x0) / 2 - r);
  const double ay = std::fabs(p.y - cy) - ((y1 - y0) / 2 - r);
  if (ax > 0 && ay > 0) {
    const double l = Length(ax, ay);
    return {l - r, sx * ax / l, sy * ay / l};
  }
  if (ax > ay) return {ax - r, sx, 0};
  return {ay - r, 0, sy};
}

// How much a bevel whose outward normal is (nx, ny) faces the light: 1 fully
// lit, -1 fully in shade.
double Facing(double nx, double ny) { return nx * kLightX + ny * kLightY; }

// A bevel colour: towards `light` where the surface faces the light, towards
// `shade` where it faces away.
Rgb Bevel(const Rgb& face, const Rgb& light, const Rgb& shade, double f, double strength) {
  return f >= 0 ? Mix(face, light, f * strength) : Mix(face, shade, -f * strength);
}

void PaintStroke(Canvas& c, const Stroke& s, double radius,
                 const std::function<Rgb(PointF, const Stroke::Closest&)>& shade,
                 PointF offset = {}, double opacity = 1.0, int samples = 4) {
  const int x0 = static_cast<int>(std::floor(s.MinX() - radius + offset.x)) - 1;
  const int x1 = static_cast<int>(std::ceil(s.MaxX() + radius + offset.x)) + 1;
  const int y0 = static_cast<int>(std::floor(s.MinY() - radius + offset.y)) - 1;
  const int y1 = static_cast<int>(std::ceil(s.MaxY() + radius + offset.y)) + 1;
  Paint(
      c, x0, y0, x1, y1,
      [&](PointF p, Rgb& out) {
        const PointF q{p.x - offset.x, p.y - offset.y};
        const Stroke::Closest n = s.ClosestTo(q);
        if (n.distance >= radius) return false;
        out = shade(q, n);
        return true;
      },
      samples, opacity);
}

// Draws label-font text with a one-pixel shadow below right.
void LabelText(Canvas& c, const std::string& text, int x, int y, const Rgb& colour,
               const Rgb& shadow) {
  ForEachLabelPixel(text, [&](int i, int j) { c.Set(x + i + 1, y + j + 1, shadow); });
  ForEachLabelPixel(text, [&](int i, int j) { c.Set(x + i, y + j, colour); });
}

// ---- The window background --------------------------------------------------------------

Rgb FrameMetal(int x, int y) {
  // Bronze, a little brighter towards the top left, with a soft diagonal sheen.
  const double t = (x + 0.8 * y) / (kWindowWidth + 0.8 * kWindowHeight);
  const double sheen = 0.06 * SinDeg((x + y) * 2.2);
  return Scaled(kBronze, 1.10 - 0.22 * t + sheen);
}

void DrawFrame(Canvas& c) {
  for (int y = 0; y < kWindowHeight; ++y) {
    for (int x = 0; x < kWindowWidth; ++x) {
      const int outX = x < kInnerLeft ? kInnerLeft - x : (x > kInnerRight ? x - kInnerRight : 0);
      const int outY = y < kInnerTop ? kInnerTop - y : (y > kInnerBottom ? y - kInnerBottom : 0);
      const int ring = std::max(outX, outY);  // 1 = next to the inside
      if (ring == 0) continue;
      const int right = kWindowWidth - 1 - x, bottom = kWindowHeight - 1 - y;
      const int edge = std::min({x, y, right, bottom});
      // The raised outer bevel is lit on its top and left sides.
      const bool outerLit = std::min(x, y) <= std::min(right, bottom);
      // The sunken inner bevel is lit on the bottom and right sides of the opening.
      const bool onFarSide = outY > outX ? y > kInnerBottom : x > kInnerRight;
      const bool innerLit = outX == outY ? (x > kInnerRight && y > kInnerBottom) : onFarSide;
      Rgb colour = FrameMetal(x, y);
      if (edge == 0 || ring == 1) {
        colour = kOutline;
      } else if (edge == 1) {
        colour = outerLit ? kBronzeBright : kBronzeDeep;
      } else if (edge == 2) {
        colour = outerLit ? kBronzeLight : kBronzeShade;
      } else if (ring == 2) {
        colour = innerLit ? kBronzeBright : kBronzeDeep;
      } else if (ring == 3) {
        colour = innerLit ? kBronzeLight : kBronzeShade;
      }
      c.Set(x, y, colour);
    }
  }
}

// A domed bronze stud sitting in a shallow socket.
void DrawStud(Canvas& c, PointF centre, double radius) {
  Paint(
      c, static_cast<int>(centre.x - radius - 3), static_cast<int>(centre.y - radius - 3),
      static_cast<int>(centre.x + radius + 4), static_cast<int>(centre.y + radius + 4),
      [&](PointF p, Rgb& out) {
        const double d = Length(p.x - centre.x - 0.8, p.y - centre.y - 0.8);
        if (d >= radius + 0.6) return false;
        out = kSlotShadow;
        return true;
      },
      4, 0.8);
  Paint(c, static_cast<int>(centre.x - radius - 1), static_cast<int>(centre.y - radius - 1),
        static_cast<int>(centre.x + radius + 2), static_cast<int>(centre.y + radius + 2),
        [&](PointF p, Rgb& out) {
          const double dx = (p.x - centre.x) / radius, dy = (p.y - centre.y) / radius;
          const double d2 = dx * dx + dy * dy;
          if (d2 >= 1) return false;
          const double nz = std::sqrt(1 - d2);
          // Light from the top left and somewhat in front.
          const double lambert = Clamp01(-0.5 * dx - 0.5 * dy + 0.707 * nz);
          double shine = Clamp01(-0.36 * dx - 0.36 * dy + 0.86 * nz);
          for (int i = 0; i < 3; ++i) shine *= shine;  // a tight highlight: the 8th power
          shine *= shine * shine;                      // and cubed, the 24th
          out = Mix(Mix(kBronzeDeep, kBronzeBright, lambert), kGoldShine, shine);
          return true;
        });
}

void DrawPanel(Canvas& c) {
  for (int y = kInnerTop; y <= kStripBottom; ++y) {
    const Rgb row = Mix(kPanelTop, kPanelBottom,
                        static_cast<double>(y - kInnerTop) / (kStripBottom - kInnerTop));
    c.FillRect(kInnerLeft, y, kInnerRight - kInnerLeft + 1, 1, row);
  }
  const int innerWidth = kInnerRight - kInnerLeft + 1;
  // An engraved line between the button bar and the timer strip.
  c.FillRect(kInnerLeft, kBarSeparator, innerWidth, 1, kGrooveDark);
  c.FillRect(kInnerLeft, kBarSeparator + 1, innerWidth, 1, kGrooveLight);
  // The sunken slot that holds the timer.
  const int slotTop = kStripTop + 1, slotBottom = kStripBottom - 1;
  c.FillRect(kSlotLeft, slotTop, kSlotRight - kSlotLeft + 1, slotBottom - slotTop + 1, kSlot);
  c.FillRect(kSlotLeft, slotTop, kSlotRight - kSlotLeft + 1, 1, kSlotShadow);
  c.FillRect(kSlotLeft, slotTop, 1, slotBottom - slotTop + 1, kSlotShadow);
  c.FillRect(kSlotLeft + 1, slotBottom, kSlotRight - kSlotLeft, 1, kSlotLight);
  c.FillRect(kSlotRight, slotTop + 1, 1, slotBottom - slotTop, kSlotLight);
  // A dark line where the board begins.
  c.FillRect(kInnerLeft, kStripBottom, innerWidth, 1, kGrooveDark);
  // Studs either side of the slot.
  const double studY = (kStripTop + kStripBottom + 1) / 2.0;
  DrawStud(c, {(kInnerLeft + kSlotLeft) / 2.0, studY}, 4.5);
  DrawStud(c, {(kSlotRight + 1 + kInnerRight + 1) / 2.0, studY}, 4.5);
  // The game's name in the free stretch of the button bar, level with the buttons' labels.
  const ButtonPlace& about = kButtonPlaces[AboutButton];
  const int gapLeft = about.right, gapRight = kButtonPlaces[MinimiseButton].left;
  const std::string name = kGameTitle;
  LabelText(c, name, gapLeft + (gapRight - gapLeft - LabelWidth(name)) / 2,
            about.top + (ImageHeight(about) - kLabelCapHeight) / 2, kBronzeLight, kGrooveDark);
}

// sin(k * angle of (dx, dy)), by raising the unit vector to the k-th power.
double RayWave(double dx, double dy, int k) {
  const double r = Length(dx, dy);
  if (r < 1e-9) return 0;
  const double ux = dx / r, uy = dy / r;
  double re = 1, im = 0;
  for (int i = 0; i < k; ++i) {
    const double nextRe = re * ux - im * uy;
    im = re * uy + im * ux;
    re = nextRe;
  }
  return im;
}

Stroke TitleStroke(double cap, double xHeight, double pen, double gap, double slant) {
  Stroke all;
  double x = 0;
  for (char letter : std::string(kGameTitle)) {
    double advance = 0;
    const Stroke s = TitleLetter(letter, cap, xHeight, pen, advance);
    all.Append(s.Transformed({1, -slant, x, 0, 1, 0}));
    x += advance + gap;
  }
  return all;
}

// A thin gold rule with a diamond in the middle and beads at the ends.
void DrawOrnament(Canvas& c, double cx, double y, double halfWidth) {
  y = std::floor(y) + 0.5;  // keep the rule on one row of pixels
  const auto inside = [&](PointF p) {
    const double dx = std::fabs(p.x - cx), dy = std::fabs(p.y - y);
    if (dx / 7.0 + dy / 3.6 < 1) return true;                    // diamond
    if (dx > 11 && dx < halfWidth - 4 && dy < 0.5) return true;  // rule
    if (Length(dx - halfWidth + 1.5, dy) < 1.7) return true;     // beads
    if (Length(dx - 10, dy) < 1.1) return true;                  // dots by the diamond
    return false;
  };
  const int x0 = static_cast<int>(cx - halfWidth - 2), x1 = static_cast<int>(cx + halfWidth + 3);
  const int y0 = static_cast<int>(y - 6), y1 = static_cast<int>(y + 7);
  Paint(
      c, x0, y0, x1, y1,
      [&](PointF p, Rgb& out) {
        if (!inside({p.x - 1, p.y - 1})) return false;
        out = kGoldOutline;
        return true;
      },
      4, 0.7);
  Paint(c, x0, y0, x1, y1, [&](PointF p, Rgb& out) {
    if (!inside(p)) return false;
    out = Mix(kGoldTop, kGoldBottom, Clamp01((p.y - y + 3) / 6));
    return true;
  });
}

// A four-pointed sparkle with a soft glow.
void DrawSparkle(Canvas& c, PointF centre, double size) {
  const int x0 = static_cast<int>(centre.x - size - 2), x1 = static_cast<int>(centre.x + size + 3);
  const int y0 = static_cast<int>(centre.y - size - 2), y1 = static_cast<int>(centre.y + size + 3);
  Paint(
      c, x0, y0, x1, y1,
      [&](PointF p, Rgb& out) {
        const double d = Length(p.x - centre.x, p.y - centre.y);
        if (d >= size * 0.45) return false;
        out = kGoldTop;
        return true;
      },
      4, 0.25);
  Paint(c, x0, y0, x1, y1, [&](PointF p, Rgb& out) {
    const double dx = std::fabs(p.x - centre.x), dy = std::fabs(p.y - centre.y);
    if (std::sqrt(dx) + std::sqrt(dy) >= std::sqrt(size)) return false;
    out = Mix(kGoldShine, kGoldTop, Clamp01(Length(dx, dy) / size));
    return true;
  });
}

// Gold corner pieces that frame the title artwork.
void DrawCorners(Canvas& c) {
  const double inset = 7.5, arm = 20;
  const auto inside = [&](PointF p) {
    // Distances from the nearest vertical and horizontal board edge.
    const double u = std::min(p.x - kBoardLeft, kBoardRight - p.x);
    const double v = std::min(p.y - kBoardTop, kBoardBottom - p.y);
    const double du = u - inset, dv = v - inset;
    if (std::fabs(du) + std::fabs(dv) < 3.2) return true;
    if (std::fabs(dv) < 0.5 && du > 0 && du < arm) return true;
    if (std::fabs(du) < 0.5 && dv > 0 && dv < arm) return true;
    if (Length(du - arm - 1, dv) < 1.4 || Length(du, dv - arm - 1) < 1.4) return true;
    return false;
  };
  const int x1 = kBoardRight, y1 = kBoardBottom;
  Paint(
      c, kBoardLeft, kBoardTop, x1, y1,
      [&](PointF p, Rgb& out) {
        if (!inside({p.x - 1, p.y - 1})) return false;
        out = kGoldOutline;
        return true;
      },
      4, 0.7);
  Paint(c, kBoardLeft, kBoardTop, x1, y1, [&](PointF p, Rgb& out) {
    if (!inside(p)) return false;
    out = kGoldTop;
    return true;
  });
}

void DrawBoard(Canvas& c) {
  const double left = kBoardLeft, top = kBoardTop;
  const double baseline = top + 114;
  const double cap = 54, xHeight = 38, pen = 10, slant = 0.2;
  Stroke title = TitleStroke(cap, xHeight, pen, 5, slant);
  const double shift = left + kBoardPixels / 2.0 - (title.MinX() + title.MaxX()) / 2;
  title = title.Transformed({1, 0, shift, 0, 1, baseline});
  const PointF glow{left + kBoardPixels / 2.0, baseline - cap / 2};

  // Teal ground with a glow and a faint sunburst behind the title.
  Paint(c, kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, [&](PointF p, Rgb& out) {
    const double dx = p.x - glow.x, dy = (p.y - glow.y) * 1.15;
    const double r = Length(dx, dy);
    const Rgb base = Mix(kBoardGlow, kBoardDeep, SmoothStep(0, 150, r));
    const double ray = RayWave(dx, dy, 14) > 0 ? 1 : 0;
    const double strength = 0.10 * (1 - SmoothStep(40, 160, r)) * SmoothStep(0, 40, r);
    out = Mix(base, Rgb{120, 200, 196}, ray * strength);
    // Darken towards the edge of the board so it sits in the frame.
    const double edge =
        std::min({p.x - left, p.y - top, left + kBoardPixels - p.x, top + kBoardPixels - p.y});
    out = Scaled(out, 0.72 + 0.28 * SmoothStep(0, 14, edge));
    return true;
  });

  const double r = pen / 2;
  const double titleTop = baseline - cap - pen * 0.3;
  // Drop shadow, outline, then the bevelled gold letters.
  PaintStroke(
      c, title, r + 2,
      [](PointF, const Stroke::Closest&) {
        return Rgb{0, 10, 14};
      },
      {3, 4}, 0.45);
  PaintStroke(c, title, r + 1.8, [](PointF, const Stroke::Closest&) { return kGoldOutline; });
  PaintStroke(c, title, r, [&](PointF p, const Stroke::Closest& n) {
    const Rgb face = Mix(kGoldTop, kGoldBottom, Clamp01((p.y - titleTop) / (baseline - titleTop)));
    const double bevelWidth = 2.6;
    const double u = Clamp01((n.distance - (r - bevelWidth)) / bevelWidth);
    if (u <= 0) return face;
    const double dx = (p.x - n.point.x) / n.distance, dy = (p.y - n.point.y) / n.distance;
    const double nz = std::sqrt(1 - u * u);
    // Light from the top left and in front; 1 on the flat face.
    const double k = (-0.5 * dx * u - 0.5 * dy * u + 0.707 * nz) / 0.707;
    return k >= 1 ? Mix(face, kGoldShine, Clamp01((k - 1) * 2.4))
                  : Mix(kGoldDark, face, Clamp01(k));
  });

  DrawCorners(c);
  DrawOrnament(c, glow.x, titleTop - 12, 76);
  DrawOrnament(c, glow.x, baseline + 16, 76);

  const std::string tagline = "slide the tiles into order";
  LabelText(c, tagline, kBoardLeft + (kBoardPixels - LabelWidth(tagline)) / 2,
            static_cast<int>(baseline) + 26, kPaleGold, kGoldOutline);

  DrawSparkle(c, {title.MinX() + 8, titleTop - 2}, 6);
  DrawSparkle(c, {title.MaxX() - 4, baseline - xHeight - 8}, 5);
  DrawSparkle(c, {title.MaxX() - 28, baseline + 4}, 3.5);
}

Canvas DrawBackground() {
  Canvas c(kWindowWidth, kWindowHeight);
  DrawFrame(c);
  DrawPanel(c);
  DrawBoard(c);
  return c;
}

// ---- Buttons ----------------------------------------------------------------------------

Canvas DrawButton(const ButtonArt& button, bool hover, const Rgb& cornerTop,
                  const Rgb& cornerBottom) {
  const ButtonPlace& place = kButtonPlaces[button.id];
  const int w = ImageWidth(place), h = ImageHeight(place);
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    c.FillRect(0, y, w, 1, kButtonFace[std::min(3, std::max(0, (y - 3) * 4 / 11))]);
  c.FillRect(0, 0, w, 1, kButtonOutline);
  c.FillRect(0, h - 1, w, 1, kButtonOutline);
  c.FillRect(0, 0, 1, h, kButtonOutline);
  c.FillRect(w - 1, 0, 1, h, kButtonOutline);
  // Bevel lit from the top left: one step at the sides, two at the top and bottom.
  c.FillRect(1, 1, w - 2, 1, kButtonHighlight);
  c.FillRect(1, 1, 1, h - 2, kButtonHighlight);
  c.FillRect(2, 2, w - 4, 1, kButtonLight);
  c.FillRect(1, h - 2, w - 2, 1, kButtonShadow);
  c.FillRect(w - 2, 1, 1, h - 2, kButtonShadow);
  c.FillRect(2, h - 3, w - 4, 1, kButtonShade);
  // Where the light and dark bevels meet, split along the diagonal.
  c.Set(w - 2, 1, kButtonFace[0]);
  c.Set(1, h - 2, kButtonFace[3]);
  // Rounded corners show the bar behind the button.
  c.Set(0, 0, cornerTop);
  c.Set(w - 1, 0, cornerTop);
  c.Set(0, h - 1, cornerBottom);
  c.Set(w - 1, h - 1, cornerBottom);

  const Rgb ink = hover ? kLabelYellow : kLabelWhite;
  const auto drawMark = [&](const char* const* rows, size_t rowCount) {
    const int mw = static_cast<int>(std::string(rows[0]).size());
    const int x0 = (w - mw) / 2, y0 = (h - static_cast<int>(rowCount)) / 2;
    for (int pass = 0; pass < 2; ++pass)
      for (int j = 0; j < static_cast<int>(rowCount); ++j)
        for (int i = 0; i < mw; ++i)
          if (rows[j][i] == '#')
            c.Set(x0 + i + 1 - pass, y0 + j + 1 - pass, pass == 0 ? kLabelShadow : ink);
  };
  switch (button.mark) {
    case LabelMark: {
      const std::string text = button.label;
      LabelText(c, text, (w - LabelWidth(text)) / 2, (h - kLabelCapHeight) / 2, ink, kLabelShadow);
      break;
    }
    case CrossMark: {
      static const char* const kCross[] = {"##...##", "###.###", ".#####.", "..###..",
                                           ".#####.", "###.###", "##...##"};
      drawMark(kCross, std::size(kCross));
      break;
    }
    case BarMark: {
      static const char* const kBar[] = {".......", ".......", ".......", ".......",
                                         ".......", "#######", "#######"};
      drawMark(kBar, std::size(kBar));
      break;
    }
  }
  return c;
}

std::vector<Colour> ButtonPalette(const Rgb& cornerTop, const Rgb& cornerBottom) {
  std::vector<Colour> p;
  for (const Rgb& c : {kButtonOutline, kButtonHighlight, kButtonLight, kButtonShade, kButtonShadow,
                       kButtonFace[0], kButtonFace[1], kButtonFace[2], kButtonFace[3], kLabelWhite,
                       kLabelYellow, kLabelShadow, cornerTop, cornerBottom})
    p.push_back(ToColour(c));
  while (p.size() < kPaletteSize) p.push_back(Colour{});
  return p;
}

// ---- Tiles ------------------------------------------------------------------------------

// The face of a tile (raised) or of an empty well (sunken) in the cell at (ox, oy).
void DrawTileBody(Canvas& c, int ox, int oy, bool raised) {
  c.FillRect(ox, oy, kCellPixels, kCellPixels, kGroove);
  Paint(c, ox, oy, ox + kCellPixels, oy + kCellPixels, [&](PointF p, Rgb& out) {
    const Edge e =
        RoundedRect({p.x - ox, p.y - oy}, 1, 1, kCellPixels - 1, kCellPixels - 1, raised ? 5 : 3);
    const double depth = -e.distance;
    if (depth <= 0) return false;
    const double f = Facing(e.nx, e.ny) * (raised ? 1 : -1);
    const double strength = depth < 1.5 ? 1.0 : (depth < 3.5 ? 0.55 : 0.0);
    if (raised) {
      out = f >= 0
                ? Mix(kIvory, depth < 1.5 ? kIvoryShine : kIvoryLight, f * (strength > 0 ? 1 : 0))
                : Mix(kIvory, depth < 1.5 ? kIvoryDark : kIvoryShade, -f * (strength > 0 ? 1 : 0));
    } else {
      out = Bevel(kWell, kWellLight, kWellShadow, f, strength);
    }
    return true;
  });
}

void DrawNumber(Canvas& c, int ox, int oy, int value) {
  const double inkHeight = 26, inkWidth = 16, pen = 5.2, gap = 2.4;
  const double r = pen / 2;
  const std::string digits = std::to_string(value);
  Stroke number;
  double x = 0;
  for (char d : digits) {
    const Stroke unit = DigitStroke(d - '0');
    const Stroke placed = unit.Transformed({inkWidth - pen, 0, 0, 0, inkHeight - pen, 0});
    number.Append(placed.Transformed({1, 0, x - placed.MinX(), 0, 1, 0}));
    x += (placed.MaxX() - placed.MinX()) + pen + gap;
  }
  // Centre the ink in the square.
  const double dx = ox + kCellPixels / 2.0 - (number.MinX() + number.MaxX()) / 2;
  const double dy = oy + kCellPixels / 2.0 - (number.MinY() + number.MaxY()) / 2;
  number = number.Transformed({1, 0, dx, 0, 1, dy});
  // Cut into the ivory: the lower right wall of the cut catches the light.
  PaintStroke(c, number, r, [](PointF, const Stroke::Closest&) { return kIvoryShine; }, {0.9, 0.9});
  PaintStroke(c, number, r, [](PointF, const Stroke::Closest&) { return kInk; });
}

const std::vector<Colour>& TilePalette() {
  static const std::vector<Colour> palette = [] {
    std::vector<Colour> p;
    for (const Rgb& c :
         {kGroove, kIvoryShine, kIvoryLight, kIvory, kIvoryShade, kIvoryDeep, kIvoryDark, kInk,
          Mix(kInk, kIvory, 0.3), Mix(kInk, kIvory, 0.55), Mix(kInk, kIvory, 0.8), kWell,
          kWellShadow, kWellLight, Mix(kGroove, kIvoryDeep, 0.5), Mix(kInk, kIvoryShine, 0.7)})
      p.push_back(ToColour(c));
    return p;
  }();
  return palette;
}

// The tiles in solved order, as many to a row as the board has, and the empty well last.
Canvas DrawTileSheet() {
  Canvas c(kBoardPixels, kBoardPixels);
  for (int v = 1; v <= kCellCount; ++v) {
    const int ox = kCellPixels * ((v - 1) % kBoardSize), oy = kCellPixels * ((v - 1) / kBoardSize);
    DrawTileBody(c, ox, oy, v < kCellCount);
    if (v < kCellCount) DrawNumber(c, ox, oy, v);
  }
  return c;
}

// ---- Cursors ----------------------------------------------------------------------------

// A white arrow with a black outline, pointing up with its tip in the middle of the top row;
// the other directions are turns of it.
constexpr const char* kArrow[] = {
    ".....B.....", "....BWB....", "...BWWWB...", "..BWWWWWB..", ".BWWWWWWWB.", "BWWWWWWWWWB",
    "BBBBWWWBBBB", "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...",
    "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BBBBB...",
};

constexpr int kArrowRows = static_cast<int>(std::size(kArrow));
constexpr int kArrowColumns = static_cast<int>(std::char_traits<char>::length(kArrow[0]));
constexpr int kArrowTipX = (kArrowColumns - 1) / 2;
constexpr int kCursorPixels = 32;

enum ArrowDirection { ArrowUp, ArrowDown, ArrowLeft, ArrowRight };

// Where the point (x, y) of the upward arrow lies on the arrow that points `direction`.
void Turn(ArrowDirection direction, int x, int y, int* tx, int* ty) {
  *tx = x;
  *ty = y;
  switch (direction) {
    case ArrowUp:
      break;
    case ArrowDown:
      *ty = kArrowRows - 1 - y;
      break;
    case ArrowLeft:
      *tx = y;
      *ty = x;
      break;
    case ArrowRight:
      *tx = kArrowRows - 1 - y;
      *ty = x;
      break;
  }
}

IconImage ArrowCursor(ArrowDirection direction) {
  constexpr int size = kCursorPixels;
  IconImage icon{{size,
                  size,
                  1,
                  {Colour{0, 0, 0}, Colour{255, 255, 255}},
                  std::vector<uint8_t>(size * size, 0)},
                 std::vector<bool>(size * size, true)};
  for (int y = 0; y < kArrowRows; ++y) {
    for (int x = 0; x < kArrowColumns; ++x) {
      const char cell = kArrow[y][x];
      if (cell == '.') continue;
      int tx = 0, ty = 0;
      Turn(direction, x, y, &tx, &ty);
      icon.image.pixels[static_cast<size_t>(ty * size + tx)] = cell == 'W' ? 1 : 0;
      icon.transparent[static_cast<size_t>(ty * size + tx)] = false;
    }
  }
  return icon;
}

// ---- The program icon -------------------------------------------------------------------

// A bronze-framed tray of ivory tiles with one gap.

const std::vector<Colour>& IconPalette() {
  static const std::vector<Colour> palette = [] {
    std::vector<Colour> p;
    for (const Rgb& c : {Rgb{0, 0, 0}, kOutline, kBronzeBright, kBronzeLight, kBronze, kBronzeShade,
                         kGroove, kWell, kWellShadow, kIvoryShine, kIvory, kIvoryDeep, kInk,
                         kBronzeDeep, kIvoryLight, kIvoryShade})
      p.push_back(ToColour(c));
    return p;
  }();
  return palette;
}

// Pixel art at 32 x 32 or 16 x 16: a bronze rim with rounded corners around a dark tray. At
// 32 the tray holds three ivory tiles, numbered 1 to 3, and one empty well; at 16, where no
// digit fits, eight raised tiles and the gap in a 3 x 3 grid, so it still reads as the puzzle.
IconImage DrawIcon(int size) {
  const bool large = size >= 32;
  Canvas c(size, size, Rgb{0, 0, 0});
  std::vector<bool> transparent(static_cast<size_t>(size * size), false);
  const int last = size - 1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Corners are cut away: two pixels deep on the large icon, one on the small.
      const int cx = std::min(x, last - x), cy = std::min(y, last - y);
      if (cx + cy < (large ? 2 : 1)) {
        transparent[static_cast<size_t>(y * size + x)] = true;
        continue;
      }
      const int ring = std::min(cx, cy);
      const bool lit = std::min(x, y) <= std::min(last - x, last - y);
      Rgb colour = kGroove;
      if (ring == 0 || cx + cy == (large ? 2 : 1))
        colour = kOutline;
      else if (ring == 1)
        colour = lit ? kBronzeBright : kBronzeShade;
      else if (ring == 2 && large)
        colour = kBronze;
      c.Set(x, y, colour);
    }
  }
  // Tiles with a one-pixel groove: 2 x 2 of 11 px on the large icon, 3 x 3 of 3 px on the small.
  const int perSide = large ? 2 : 3;
  const int first = large ? 4 : 3, tile = large ? 11 : 3, pitch = tile + 1;
  static const char* const kDigits[3][7] = {
      {"..##..", ".###..", "..##..", "..##..", "..##..", "..##..", ".####."},
      {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "######"},
      {"#####.", "....##", "....##", ".####.", "....##", "....##", "#####."},
  };
  for (int k = 0; k < perSide * perSide; ++k) {
    const int tx = first + (k % perSide) * pitch, ty = first + (k / perSide) * pitch;
    const bool isTile = k < perSide * perSide - 1;
    for (int j = 0; j < tile; ++j) {
      for (int i = 0; i < tile; ++i) {
        const bool topLeft = i == 0 || j == 0;
        const bool bottomRight = i == tile - 1 || j == tile - 1;
        Rgb colour = isTile ? kIvory : kWell;
        if (isTile && topLeft && !bottomRight)
          colour = kIvoryShine;
        else if (isTile && bottomRight)
          colour = kIvoryDeep;
        else if (!isTile && topLeft)
          colour = kWellShadow;
        c.Set(tx + i, ty + j, colour);
      }
    }
    if (isTile && large) {
      for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 6; ++i)
          if (kDigits[k][j][i] == '#') c.Set(tx + 3 + i, ty + 2 + j, kInk);
    }
  }
  return {WithPalette(c, IconPalette(), kPaletteBits), transparent};
}

// The same picture drawn smooth, in full colour with an alpha channel, at any size: for
// Windows at 48 x 48 and 256 x 256, and for the icon themes of Linux desktops. Lengths are in
// units of the 32-pixel icon's pixels.
RgbaImage DrawSmoothIcon(int size) {
  const double u = size / 32.0;
  const double outerRadius = 3.5 * u;
  // Every layer lies inside the outline, so the picture's edge pixels take its colour and the
  // alpha channel alone makes them partly transparent.
  Canvas c(size, size, kOutline);
  Canvas cover(size, size);
  Paint(cover, 0, 0, size, size, [&](PointF p, Rgb& out) {
    if (RoundedRect(p, 0, 0, size, size, outerRadius).distance >= 0) return false;
    out = Rgb{255, 255, 255};
    return true;
  });
  // The rim: a bevel lit from the top left, then plain bronze.
  Paint(c, 0, 0, size, size, [&](PointF p, Rgb& out) {
    const Edge e = RoundedRect(p, u, u, size - u, size - u, outerRadius - u);
    if (e.distance >= 0) return false;
    const double f = Facing(e.nx, e.ny);
    out = -e.distance < u ? Bevel(kBronze, kBronzeBright, kBronzeShade, f, 1.0) : kBronze;
    return true;
  });
  // The tray, sunken: its top and left edges in shadow.
  const double trayLo = 3 * u, trayHi = size - 3 * u;
  Paint(c, 0, 0, size, size, [&](PointF p, Rgb& out) {
    const Edge e = RoundedRect(p, trayLo, trayLo, trayHi, trayHi, u);
    if (e.distance >= 0) return false;
    const double f = -Facing(e.nx, e.ny);
    out = -e.distance < 0.7 * u ? Bevel(kGroove, kWellShadow, kBronzeDeep, f, 0.8) : kGroove;
    return true;
  });
  // Three numbered tiles and the empty well, a groove of one unit around each.
  const double gap = u, tile = (trayHi - trayLo - 3 * gap) / 2;
  for (int k = 0; k < 4; ++k) {
    const double x0 = trayLo + gap + (k % 2) * (tile + gap);
    const double y0 = trayLo + gap + (k / 2) * (tile + gap);
    const bool isTile = k < 3;
    Paint(c, static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x0 + tile) + 2,
          static_cast<int>(y0 + tile) + 2, [&](PointF p, Rgb& out) {
            const Edge e = RoundedRect(p, x0, y0, x0 + tile, y0 + tile, 1.5 * u);
            if (e.distance >= 0) return false;
            const double depth = -e.distance, f = Facing(e.nx, e.ny);
            if (isTile) {
              const Rgb face = Mix(kIvoryLight, kIvory, Clamp01((p.y - y0) / tile));
              out = depth < u ? Bevel(face, kIvoryShine, kIvoryDeep, f, 1.0) : face;
            } else {
              out = depth < u ? Bevel(kWell, kWellLight, kWellShadow, -f, 1.0) : kWell;
            }
            return true;
          });
    if (!isTile) continue;
    // The number, cut into the ivory as on the board's tiles.
    const double inkHeight = 0.62 * tile, inkWidth = 0.4 * tile, pen = 0.14 * tile;
    Stroke digit = DigitStroke(k + 1).Transformed({inkWidth - pen, 0, 0, 0, inkHeight - pen, 0});
    const double dx = x0 + tile / 2 - (digit.MinX() + digit.MaxX()) / 2;
    const double dy = y0 + tile / 2 - (digit.MinY() + digit.MaxY()) / 2;
    digit = digit.Transformed({1, 0, dx, 0, 1, dy});
    const double cut = 0.04 * tile;
    PaintStroke(c, digit, pen / 2, [](PointF, const Stroke::Closest&) { return kIvoryShine; },
                {cut, cut});
    PaintStroke(c, digit, pen / 2, [](PointF, const Stroke::Closest&) { return kInk; });
  }
  RgbaImage image{size, size, {}, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      image.colours.push_back(ToColour(c.Get(x, y)));
      image.alpha.push_back(ToColour(cover.Get(x, y)).r);
    }
  }
  return image;
}

// The sizes of the program icon: the two palette images the game has always had, the
// full-colour ones Windows adds for its large views and high pixel densities, and the sizes
// a Linux desktop's icon theme looks for.
constexpr int kIconPaletteSizes[] = {32, 16};
constexpr int kIconFullColourSizes[] = {48, 256};
constexpr int kThemeIconSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

std::vector<ArtFile> RenderArtwork() {
  std::vector<ArtFile> files;

  const IndexedImage background = Quantise(DrawBackground(), kBackgroundColours, kBackgroundBits);
  files.push_back({"background.bmp", EncodeBmp(background)});

  files.push_back(
      {"tiles.bmp", EncodeBmp(WithPalette(DrawTileSheet(), TilePalette(), kPaletteBits))});

  for (const ButtonArt& button : kButtons) {
    // The corners take the colour the bar has there once reduced to its palette.
    const ButtonPlace& place = kButtonPlaces[button.id];
    const Rgb top = ToRgb(background.palette[background.At(place.left, place.top)]);
    const Rgb bottom = ToRgb(background.palette[background.At(place.left, place.bottom - 1)]);
    const std::vector<Colour> palette = ButtonPalette(top, bottom);
    files.push_back(
        {std::string(button.name) + ".bmp",
         EncodeBmp(WithPalette(DrawButton(button, false, top, bottom), palette, kPaletteBits))});
    files.push_back(
        {std::string(button.name) + "_hover.bmp",
         EncodeBmp(WithPalette(DrawButton(button, true, top, bottom), palette, kPaletteBits))});
  }

  const struct {
    const char* name;
    ArrowDirection direction;
  } kCursors[] = {
      {"arrow_up.cur", ArrowUp},
      {"arrow_down.cur", ArrowDown},
      {"arrow_left.cur", ArrowLeft},
      {"arrow_right.cur", ArrowRight},
  };
  for (const auto& cursor : kCursors) {
    // The hot spot is the arrow's tip.
    int hotX = 0, hotY = 0;
    Turn(cursor.direction, kArrowTipX, 0, &hotX, &hotY);
    files.push_back({cursor.name, EncodeCursor(ArrowCursor(cursor.direction), hotX, hotY)});
  }

  std::vector<IconImage> paletteIcons;
  for (int size : kIconPaletteSizes) paletteIcons.push_back(DrawIcon(size));
  std::vector<RgbaImage> fullColourIcons;
  for (int size : kIconFullColourSizes) fullColourIcons.push_back(DrawSmoothIcon(size));
  files.push_back({"zelvo.ico", EncodeIcon(paletteIcons, fullColourIcons)});

  // The theme's icons: the pixel art where it exists, the smooth drawing elsewhere.
  for (int size : kThemeIconSizes) {
    const auto pixelArt =
        std::find(std::begin(kIconPaletteSizes), std::end(kIconPaletteSizes), size);
    const RgbaImage image =
        pixelArt != std::end(kIconPaletteSizes) ? ToRgba(DrawIcon(size)) : DrawSmoothIcon(size);
    const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
    files.push_back({"icons/hicolor/" + dimensions + "/apps/zelvo.png", EncodePng(image)});
  }
  return files;
}
