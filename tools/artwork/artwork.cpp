#include "artwork.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "encode.h"
#include "glyphs.h"
#include "raster.h"

namespace zelvo::artwork {

namespace {

// ---------------------------------------------------------------------------
// Window layout, in client pixels (inclusive bounds).

constexpr int kWindowWidth = 220;
constexpr int kWindowHeight = 260;
constexpr int kInnerLeft = 10, kInnerTop = 11, kInnerRight = 209, kInnerBottom = 249;
constexpr int kButtonTop = 11, kButtonHeight = 17;
constexpr int kBarSeparator = 28;
constexpr int kStripTop = 29, kStripBottom = 49;
constexpr int kSlotLeft = 40, kSlotRight = 179;
constexpr int kBoardLeft = 10, kBoardTop = 50, kBoardSize = 200, kCell = 50;

enum class Mark { Label, Cross, Bar };

struct ButtonArt {
  const char* name;  // file name without ".bmp"
  int x;
  int width;
  Mark mark;
  const char* label;
};

const ButtonArt kButtons[] = {
    {"button_newgame", 11, 45, Mark::Label, "New game"},
    {"button_results", 58, 40, Mark::Label, "Results"},
    {"button_about", 100, 29, Mark::Label, "About"},
    {"button_minimise", 173, 17, Mark::Bar, nullptr},
    {"button_close", 192, 17, Mark::Cross, nullptr},
};

// The light comes from the top left everywhere: in the plane, surfaces whose
// outward normal points along kLight are lit.
constexpr double kLightX = -0.70710678118654752, kLightY = -0.70710678118654752;

// ---------------------------------------------------------------------------
// Colours.

// Bronze of the frame and the studs.
const Rgb kOutline = rgb(28, 17, 7);
const Rgb kBronzeBright = rgb(248, 218, 150);
const Rgb kBronzeLight = rgb(222, 178, 102);
const Rgb kBronze = rgb(182, 128, 56);
const Rgb kBronzeShade = rgb(130, 86, 34);
const Rgb kBronzeDeep = rgb(86, 53, 20);
// Dark walnut behind the buttons and the timer.
const Rgb kPanelTop = rgb(68, 46, 25);
const Rgb kPanelBottom = rgb(50, 33, 17);
const Rgb kGrooveDark = rgb(26, 17, 8);
const Rgb kGrooveLight = rgb(98, 69, 37);
const Rgb kSlot = rgb(36, 23, 11);
const Rgb kSlotShadow = rgb(20, 13, 6);
const Rgb kSlotLight = rgb(104, 74, 40);
// The board: deep teal with a soft glow behind the title.
const Rgb kBoardGlow = rgb(44, 124, 132);
const Rgb kBoardDeep = rgb(9, 38, 47);
// Gold lettering.
const Rgb kGoldTop = rgb(255, 232, 146);
const Rgb kGoldBottom = rgb(212, 136, 36);
const Rgb kGoldShine = rgb(255, 252, 230);
const Rgb kGoldDark = rgb(118, 62, 14);
const Rgb kGoldOutline = rgb(46, 24, 6);
const Rgb kPaleGold = rgb(240, 212, 146);
// Buttons.
const Rgb kButtonOutline = rgb(22, 22, 26);
const Rgb kButtonHighlight = rgb(224, 226, 230);
const Rgb kButtonLight = rgb(176, 179, 185);
const Rgb kButtonShade = rgb(92, 94, 101);
const Rgb kButtonShadow = rgb(60, 61, 67);
const Rgb kButtonFace[4] = {rgb(148, 151, 158), rgb(139, 142, 149), rgb(130, 133, 140),
                            rgb(121, 124, 131)};
const Rgb kLabelWhite = rgb(255, 255, 255);
const Rgb kLabelYellow = rgb(255, 224, 64);
const Rgb kLabelShadow = rgb(34, 34, 40);
// Tiles: ivory faces with deep red numbers, dark teal grooves.
const Rgb kGroove = rgb(14, 32, 38);
const Rgb kIvoryShine = rgb(255, 253, 244);
const Rgb kIvoryLight = rgb(249, 241, 219);
const Rgb kIvory = rgb(229, 214, 175);
const Rgb kIvoryShade = rgb(206, 187, 142);
const Rgb kIvoryDeep = rgb(168, 144, 98);
const Rgb kIvoryDark = rgb(124, 102, 64);
const Rgb kInk = rgb(120, 24, 20);
const Rgb kWell = rgb(22, 62, 70);
const Rgb kWellShadow = rgb(10, 30, 36);
const Rgb kWellLight = rgb(46, 100, 108);

// ---------------------------------------------------------------------------
// Shared helpers.

double length(double x, double y) { return std::sqrt(x * x + y * y); }

// Signed distance from p to the rounded rectangle [x0, x1] x [y0, y1] with
// corner radius r (negative inside), and the outward normal there.
struct Edge {
  double distance;
  double nx, ny;
};

Edge rounded_rect(Point p, double x0, double y0, double x1, double y1, double r) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double sx = p.x < cx ? -1 : 1, sy = p.y < cy ? -1 : 1;
  const double ax = std::fabs(p.x - cx) - ((x1 - x0) / 2 - r);
  const double ay = std::fabs(p.y - cy) - ((y1 - y0) / 2 - r);
  if (ax > 0 && ay > 0) {
    const double l = length(ax, ay);
    return {l - r, sx * ax / l, sy * ay / l};
  }
  if (ax > ay) return {ax - r, sx, 0};
  return {ay - r, 0, sy};
}

// How much a bevel whose outward normal is (nx, ny) faces the light: 1 fully
// lit, -1 fully in shade.
double facing(double nx, double ny) { return nx * kLightX + ny * kLightY; }

// A bevel colour: towards `light` where the surface faces the light, towards
// `shade` where it faces away.
Rgb bevel(const Rgb& face, const Rgb& light, const Rgb& shade, double f, double strength) {
  return f >= 0 ? mix(face, light, f * strength) : mix(face, shade, -f * strength);
}

void paint_stroke(Canvas& c, const Stroke& s, double radius,
                  const std::function<Rgb(Point, const Stroke::Nearest&)>& shade, Point offset = {},
                  double opacity = 1.0, int samples = 4) {
  const int x0 = int(std::floor(s.min_x() - radius + offset.x)) - 1;
  const int x1 = int(std::ceil(s.max_x() + radius + offset.x)) + 1;
  const int y0 = int(std::floor(s.min_y() - radius + offset.y)) - 1;
  const int y1 = int(std::ceil(s.max_y() + radius + offset.y)) + 1;
  paint(
      c, x0, y0, x1, y1,
      [&](Point p, Rgb& out) {
        const Point q{p.x - offset.x, p.y - offset.y};
        const Stroke::Nearest n = s.nearest(q);
        if (n.distance >= radius) return false;
        out = shade(q, n);
        return true;
      },
      samples, opacity);
}

// Draws label-font text with a one-pixel shadow below right.
void label_text(Canvas& c, const std::string& text, int x, int y, const Rgb& colour,
                const Rgb& shadow) {
  for_each_label_pixel(text, [&](int i, int j) { c.set(x + i + 1, y + j + 1, shadow); });
  for_each_label_pixel(text, [&](int i, int j) { c.set(x + i, y + j, colour); });
}

// ---------------------------------------------------------------------------
// The window background.

Rgb frame_metal(int x, int y) {
  // Bronze, a little brighter towards the top left, with a soft diagonal sheen.
  const double t = (x + 0.8 * y) / (kWindowWidth + 0.8 * kWindowHeight);
  const double sheen = 0.06 * sin_deg((x + y) * 2.2);
  return scaled(kBronze, 1.10 - 0.22 * t + sheen);
}

void draw_frame(Canvas& c) {
  for (int y = 0; y < kWindowHeight; ++y) {
    for (int x = 0; x < kWindowWidth; ++x) {
      const int out_x = x < kInnerLeft ? kInnerLeft - x : (x > kInnerRight ? x - kInnerRight : 0);
      const int out_y = y < kInnerTop ? kInnerTop - y : (y > kInnerBottom ? y - kInnerBottom : 0);
      const int ring = std::max(out_x, out_y);  // 1 = next to the inside
      if (ring == 0) continue;
      const int right = kWindowWidth - 1 - x, bottom = kWindowHeight - 1 - y;
      const int edge = std::min({x, y, right, bottom});
      // The raised outer bevel is lit on its top and left sides.
      const bool outer_lit = std::min(x, y) <= std::min(right, bottom);
      // The sunken inner bevel is lit on the bottom and right sides of the opening.
      const bool on_far_side = out_y > out_x ? y > kInnerBottom : x > kInnerRight;
      const bool inner_lit = out_x == out_y ? (x > kInnerRight && y > kInnerBottom) : on_far_side;
      Rgb colour = frame_metal(x, y);
      if (edge == 0 || ring == 1) {
        colour = kOutline;
      } else if (edge == 1) {
        colour = outer_lit ? kBronzeBright : kBronzeDeep;
      } else if (edge == 2) {
        colour = outer_lit ? kBronzeLight : kBronzeShade;
      } else if (ring == 2) {
        colour = inner_lit ? kBronzeBright : kBronzeDeep;
      } else if (ring == 3) {
        colour = inner_lit ? kBronzeLight : kBronzeShade;
      }
      c.set(x, y, colour);
    }
  }
}

// A domed bronze stud sitting in a shallow socket.
void draw_stud(Canvas& c, Point centre, double radius) {
  paint(
      c, int(centre.x - radius - 3), int(centre.y - radius - 3), int(centre.x + radius + 4),
      int(centre.y + radius + 4),
      [&](Point p, Rgb& out) {
        const double d = length(p.x - centre.x - 0.8, p.y - centre.y - 0.8);
        if (d >= radius + 0.6) return false;
        out = kSlotShadow;
        return true;
      },
      4, 0.8);
  paint(c, int(centre.x - radius - 1), int(centre.y - radius - 1), int(centre.x + radius + 2),
        int(centre.y + radius + 2), [&](Point p, Rgb& out) {
          const double dx = (p.x - centre.x) / radius, dy = (p.y - centre.y) / radius;
          const double d2 = dx * dx + dy * dy;
          if (d2 >= 1) return false;
          const double nz = std::sqrt(1 - d2);
          // Light from the top left and somewhat in front.
          const double lambert = clamp01(-0.5 * dx - 0.5 * dy + 0.707 * nz);
          double shine = clamp01(-0.36 * dx - 0.36 * dy + 0.86 * nz);
          for (int i = 0; i < 3; ++i) shine *= shine;  // a tight highlight: the 8th power
          shine *= shine * shine;                      // and cubed, the 24th
          out = mix(mix(kBronzeDeep, kBronzeBright, lambert), kGoldShine, shine);
          return true;
        });
}

void draw_panel(Canvas& c) {
  for (int y = kInnerTop; y <= kStripBottom; ++y) {
    const Rgb row =
        mix(kPanelTop, kPanelBottom, double(y - kInnerTop) / (kStripBottom - kInnerTop));
    c.fill_rect(kInnerLeft, y, kInnerRight - kInnerLeft + 1, 1, row);
  }
  const int inner_width = kInnerRight - kInnerLeft + 1;
  // An engraved line between the button bar and the timer strip.
  c.fill_rect(kInnerLeft, kBarSeparator, inner_width, 1, kGrooveDark);
  c.fill_rect(kInnerLeft, kBarSeparator + 1, inner_width, 1, kGrooveLight);
  // The sunken slot that holds the timer.
  const int slot_top = kStripTop + 1, slot_bottom = kStripBottom - 1;
  c.fill_rect(kSlotLeft, slot_top, kSlotRight - kSlotLeft + 1, slot_bottom - slot_top + 1, kSlot);
  c.fill_rect(kSlotLeft, slot_top, kSlotRight - kSlotLeft + 1, 1, kSlotShadow);
  c.fill_rect(kSlotLeft, slot_top, 1, slot_bottom - slot_top + 1, kSlotShadow);
  c.fill_rect(kSlotLeft + 1, slot_bottom, kSlotRight - kSlotLeft, 1, kSlotLight);
  c.fill_rect(kSlotRight, slot_top + 1, 1, slot_bottom - slot_top, kSlotLight);
  // A dark line where the board begins.
  c.fill_rect(kInnerLeft, kStripBottom, inner_width, 1, kGrooveDark);
  // Studs either side of the slot.
  const double stud_y = (kStripTop + kStripBottom + 1) / 2.0;
  draw_stud(c, {(kInnerLeft + kSlotLeft) / 2.0, stud_y}, 4.5);
  draw_stud(c, {(kSlotRight + 1 + kInnerRight + 1) / 2.0, stud_y}, 4.5);
  // The game's name in the free stretch of the button bar.
  const int gap_left = 100 + 29, gap_right = 173;
  const std::string name = "Zelvo";
  label_text(c, name, gap_left + (gap_right - gap_left - label_width(name)) / 2, kButtonTop + 5,
             kBronzeLight, kGrooveDark);
}

// sin(k * angle of (dx, dy)), by raising the unit vector to the k-th power.
double ray_wave(double dx, double dy, int k) {
  const double r = length(dx, dy);
  if (r < 1e-9) return 0;
  const double ux = dx / r, uy = dy / r;
  double re = 1, im = 0;
  for (int i = 0; i < k; ++i) {
    const double next_re = re * ux - im * uy;
    im = re * uy + im * ux;
    re = next_re;
  }
  return im;
}

Stroke title_stroke(double cap, double x_height, double pen, double gap, double slant) {
  Stroke all;
  double x = 0;
  for (char letter : std::string("Zelvo")) {
    double advance = 0;
    const Stroke s = title_letter(letter, cap, x_height, pen, advance);
    all.append(s.transformed({1, -slant, x, 0, 1, 0}));
    x += advance + gap;
  }
  return all;
}

// A thin gold rule with a diamond in the middle and beads at the ends.
void draw_ornament(Canvas& c, double cx, double y, double half_width) {
  y = std::floor(y) + 0.5;  // keep the rule on one row of pixels
  const auto inside = [&](Point p) {
    const double dx = std::fabs(p.x - cx), dy = std::fabs(p.y - y);
    if (dx / 7.0 + dy / 3.6 < 1) return true;                     // diamond
    if (dx > 11 && dx < half_width - 4 && dy < 0.5) return true;  // rule
    if (length(dx - half_width + 1.5, dy) < 1.7) return true;     // beads
    if (length(dx - 10, dy) < 1.1) return true;                   // dots by the diamond
    return false;
  };
  const int x0 = int(cx - half_width - 2), x1 = int(cx + half_width + 3);
  const int y0 = int(y - 6), y1 = int(y + 7);
  paint(
      c, x0, y0, x1, y1,
      [&](Point p, Rgb& out) {
        if (!inside({p.x - 1, p.y - 1})) return false;
        out = kGoldOutline;
        return true;
      },
      4, 0.7);
  paint(c, x0, y0, x1, y1, [&](Point p, Rgb& out) {
    if (!inside(p)) return false;
    out = mix(kGoldTop, kGoldBottom, clamp01((p.y - y + 3) / 6));
    return true;
  });
}

// A four-pointed sparkle with a soft glow.
void draw_sparkle(Canvas& c, Point centre, double size) {
  const int x0 = int(centre.x - size - 2), x1 = int(centre.x + size + 3);
  const int y0 = int(centre.y - size - 2), y1 = int(centre.y + size + 3);
  paint(
      c, x0, y0, x1, y1,
      [&](Point p, Rgb& out) {
        const double d = length(p.x - centre.x, p.y - centre.y);
        if (d >= size * 0.45) return false;
        out = kGoldTop;
        return true;
      },
      4, 0.25);
  paint(c, x0, y0, x1, y1, [&](Point p, Rgb& out) {
    const double dx = std::fabs(p.x - centre.x), dy = std::fabs(p.y - centre.y);
    if (std::sqrt(dx) + std::sqrt(dy) >= std::sqrt(size)) return false;
    out = mix(kGoldShine, kGoldTop, clamp01(length(dx, dy) / size));
    return true;
  });
}

// Gold corner pieces that frame the title artwork.
void draw_corners(Canvas& c) {
  const double inset = 7.5, arm = 20;
  const auto inside = [&](Point p) {
    // Distances from the nearest vertical and horizontal board edge.
    const double u = std::min(p.x - kBoardLeft, kBoardLeft + kBoardSize - p.x);
    const double v = std::min(p.y - kBoardTop, kBoardTop + kBoardSize - p.y);
    const double du = u - inset, dv = v - inset;
    if (std::fabs(du) + std::fabs(dv) < 3.2) return true;
    if (std::fabs(dv) < 0.5 && du > 0 && du < arm) return true;
    if (std::fabs(du) < 0.5 && dv > 0 && dv < arm) return true;
    if (length(du - arm - 1, dv) < 1.4 || length(du, dv - arm - 1) < 1.4) return true;
    return false;
  };
  const int x1 = kBoardLeft + kBoardSize, y1 = kBoardTop + kBoardSize;
  paint(
      c, kBoardLeft, kBoardTop, x1, y1,
      [&](Point p, Rgb& out) {
        if (!inside({p.x - 1, p.y - 1})) return false;
        out = kGoldOutline;
        return true;
      },
      4, 0.7);
  paint(c, kBoardLeft, kBoardTop, x1, y1, [&](Point p, Rgb& out) {
    if (!inside(p)) return false;
    out = kGoldTop;
    return true;
  });
}

void draw_board(Canvas& c) {
  const double left = kBoardLeft, top = kBoardTop;
  const double baseline = top + 114;
  const double cap = 54, x_height = 38, pen = 10, slant = 0.2;
  Stroke title = title_stroke(cap, x_height, pen, 5, slant);
  const double shift = left + kBoardSize / 2.0 - (title.min_x() + title.max_x()) / 2;
  title = title.transformed({1, 0, shift, 0, 1, baseline});
  const Point glow{left + kBoardSize / 2.0, baseline - cap / 2};

  // Teal ground with a glow and a faint sunburst behind the title.
  paint(c, kBoardLeft, kBoardTop, kBoardLeft + kBoardSize, kBoardTop + kBoardSize,
        [&](Point p, Rgb& out) {
          const double dx = p.x - glow.x, dy = (p.y - glow.y) * 1.15;
          const double r = length(dx, dy);
          const Rgb base = mix(kBoardGlow, kBoardDeep, smoothstep(0, 150, r));
          const double ray = ray_wave(dx, dy, 14) > 0 ? 1 : 0;
          const double strength = 0.10 * (1 - smoothstep(40, 160, r)) * smoothstep(0, 40, r);
          out = mix(base, rgb(120, 200, 196), ray * strength);
          // Darken towards the edge of the board so it sits in the frame.
          const double edge =
              std::min({p.x - left, p.y - top, left + kBoardSize - p.x, top + kBoardSize - p.y});
          out = scaled(out, 0.72 + 0.28 * smoothstep(0, 14, edge));
          return true;
        });

  const double r = pen / 2;
  const double title_top = baseline - cap - pen * 0.3;
  // Drop shadow, outline, then the bevelled gold letters.
  paint_stroke(
      c, title, r + 2, [](Point, const Stroke::Nearest&) { return rgb(0, 10, 14); }, {3, 4}, 0.45);
  paint_stroke(c, title, r + 1.8, [](Point, const Stroke::Nearest&) { return kGoldOutline; });
  paint_stroke(c, title, r, [&](Point p, const Stroke::Nearest& n) {
    const Rgb face =
        mix(kGoldTop, kGoldBottom, clamp01((p.y - title_top) / (baseline - title_top)));
    const double bevel_width = 2.6;
    const double u = clamp01((n.distance - (r - bevel_width)) / bevel_width);
    if (u <= 0) return face;
    const double dx = (p.x - n.point.x) / n.distance, dy = (p.y - n.point.y) / n.distance;
    const double nz = std::sqrt(1 - u * u);
    // Light from the top left and in front; 1 on the flat face.
    const double k = (-0.5 * dx * u - 0.5 * dy * u + 0.707 * nz) / 0.707;
    return k >= 1 ? mix(face, kGoldShine, clamp01((k - 1) * 2.4))
                  : mix(kGoldDark, face, clamp01(k));
  });

  draw_corners(c);
  draw_ornament(c, glow.x, title_top - 12, 76);
  draw_ornament(c, glow.x, baseline + 16, 76);

  const std::string tagline = "slide the tiles into order";
  label_text(c, tagline, kBoardLeft + (kBoardSize - label_width(tagline)) / 2, int(baseline) + 26,
             kPaleGold, kGoldOutline);

  draw_sparkle(c, {title.min_x() + 8, title_top - 2}, 6);
  draw_sparkle(c, {title.max_x() - 4, baseline - x_height - 8}, 5);
  draw_sparkle(c, {title.max_x() - 28, baseline + 4}, 3.5);
}

Canvas draw_background() {
  Canvas c(kWindowWidth, kWindowHeight);
  draw_frame(c);
  draw_panel(c);
  draw_board(c);
  return c;
}

// ---------------------------------------------------------------------------
// Buttons.

Canvas draw_button(const ButtonArt& button, bool hover, const Rgb& corner_top,
                   const Rgb& corner_bottom) {
  const int w = button.width, h = kButtonHeight;
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    c.fill_rect(0, y, w, 1, kButtonFace[std::min(3, std::max(0, (y - 3) * 4 / 11))]);
  c.fill_rect(0, 0, w, 1, kButtonOutline);
  c.fill_rect(0, h - 1, w, 1, kButtonOutline);
  c.fill_rect(0, 0, 1, h, kButtonOutline);
  c.fill_rect(w - 1, 0, 1, h, kButtonOutline);
  // Bevel lit from the top left: one step at the sides, two at the top and bottom.
  c.fill_rect(1, 1, w - 2, 1, kButtonHighlight);
  c.fill_rect(1, 1, 1, h - 2, kButtonHighlight);
  c.fill_rect(2, 2, w - 4, 1, kButtonLight);
  c.fill_rect(1, h - 2, w - 2, 1, kButtonShadow);
  c.fill_rect(w - 2, 1, 1, h - 2, kButtonShadow);
  c.fill_rect(2, h - 3, w - 4, 1, kButtonShade);
  // Where the light and dark bevels meet, split along the diagonal.
  c.set(w - 2, 1, kButtonFace[0]);
  c.set(1, h - 2, kButtonFace[3]);
  // Rounded corners show the bar behind the button.
  c.set(0, 0, corner_top);
  c.set(w - 1, 0, corner_top);
  c.set(0, h - 1, corner_bottom);
  c.set(w - 1, h - 1, corner_bottom);

  const Rgb ink = hover ? kLabelYellow : kLabelWhite;
  const auto mark = [&](const char* const* rows, int rows_count) {
    const int mw = int(std::string(rows[0]).size());
    const int x0 = (w - mw) / 2, y0 = (h - rows_count) / 2;
    for (int pass = 0; pass < 2; ++pass)
      for (int j = 0; j < rows_count; ++j)
        for (int i = 0; i < mw; ++i)
          if (rows[j][i] == '#')
            c.set(x0 + i + 1 - pass, y0 + j + 1 - pass, pass == 0 ? kLabelShadow : ink);
  };
  switch (button.mark) {
    case Mark::Label: {
      const std::string text = button.label;
      label_text(c, text, (w - label_width(text)) / 2, (h - kLabelCapHeight) / 2, ink,
                 kLabelShadow);
      break;
    }
    case Mark::Cross: {
      static const char* const cross[] = {"##...##", "###.###", ".#####.", "..###..",
                                          ".#####.", "###.###", "##...##"};
      mark(cross, 7);
      break;
    }
    case Mark::Bar: {
      static const char* const bar[] = {".......", ".......", ".......", ".......",
                                        ".......", "#######", "#######"};
      mark(bar, 7);
      break;
    }
  }
  return c;
}

std::vector<Colour> button_palette(const Rgb& corner_top, const Rgb& corner_bottom) {
  std::vector<Colour> p;
  for (const Rgb& c : {kButtonOutline, kButtonHighlight, kButtonLight, kButtonShade, kButtonShadow,
                       kButtonFace[0], kButtonFace[1], kButtonFace[2], kButtonFace[3], kLabelWhite,
                       kLabelYellow, kLabelShadow, corner_top, corner_bottom})
    p.push_back(to_colour(c));
  while (p.size() < 16) p.push_back(Colour{});
  return p;
}

// ---------------------------------------------------------------------------
// Tiles.

// The face of a tile (raised) or of an empty well (sunken) in a 50 x 50 square.
void draw_tile_body(Canvas& c, int ox, int oy, bool raised) {
  c.fill_rect(ox, oy, kCell, kCell, kGroove);
  paint(c, ox, oy, ox + kCell, oy + kCell, [&](Point p, Rgb& out) {
    const Edge e = rounded_rect({p.x - ox, p.y - oy}, 1, 1, kCell - 1, kCell - 1, raised ? 5 : 3);
    const double depth = -e.distance;
    if (depth <= 0) return false;
    const double f = facing(e.nx, e.ny) * (raised ? 1 : -1);
    const double strength = depth < 1.5 ? 1.0 : (depth < 3.5 ? 0.55 : 0.0);
    if (raised) {
      out = f >= 0
                ? mix(kIvory, depth < 1.5 ? kIvoryShine : kIvoryLight, f * (strength > 0 ? 1 : 0))
                : mix(kIvory, depth < 1.5 ? kIvoryDark : kIvoryShade, -f * (strength > 0 ? 1 : 0));
    } else {
      out = bevel(kWell, kWellLight, kWellShadow, f, strength);
    }
    return true;
  });
}

void draw_number(Canvas& c, int ox, int oy, int value) {
  const double ink_height = 26, ink_width = 16, pen = 5.2, gap = 2.4;
  const double r = pen / 2;
  const std::string digits = std::to_string(value);
  Stroke number;
  double x = 0;
  for (char d : digits) {
    const Stroke unit = digit_stroke(d - '0');
    const Stroke placed = unit.transformed({ink_width - pen, 0, 0, 0, ink_height - pen, 0});
    number.append(placed.transformed({1, 0, x - placed.min_x(), 0, 1, 0}));
    x += (placed.max_x() - placed.min_x()) + pen + gap;
  }
  // Centre the ink in the square.
  const double dx = ox + kCell / 2.0 - (number.min_x() + number.max_x()) / 2;
  const double dy = oy + kCell / 2.0 - (number.min_y() + number.max_y()) / 2;
  number = number.transformed({1, 0, dx, 0, 1, dy});
  // Cut into the ivory: the lower right wall of the cut catches the light.
  paint_stroke(c, number, r, [](Point, const Stroke::Nearest&) { return kIvoryShine; }, {0.9, 0.9});
  paint_stroke(c, number, r, [](Point, const Stroke::Nearest&) { return kInk; });
}

const std::vector<Colour>& tile_palette() {
  static const std::vector<Colour> palette = [] {
    std::vector<Colour> p;
    for (const Rgb& c :
         {kGroove, kIvoryShine, kIvoryLight, kIvory, kIvoryShade, kIvoryDeep, kIvoryDark, kInk,
          mix(kInk, kIvory, 0.3), mix(kInk, kIvory, 0.55), mix(kInk, kIvory, 0.8), kWell,
          kWellShadow, kWellLight, mix(kGroove, kIvoryDeep, 0.5), mix(kInk, kIvoryShine, 0.7)})
      p.push_back(to_colour(c));
    return p;
  }();
  return palette;
}

Canvas draw_tile_sheet() {
  Canvas c(4 * kCell, 4 * kCell);
  for (int v = 1; v <= 16; ++v) {
    const int ox = kCell * ((v - 1) % 4), oy = kCell * ((v - 1) / 4);
    draw_tile_body(c, ox, oy, v <= 15);
    if (v <= 15) draw_number(c, ox, oy, v);
  }
  return c;
}

// ---------------------------------------------------------------------------
// Cursors: a white arrow with a black outline, pointing up with its tip at
// (5, 0); the other directions are turns of it.

const char* const kArrow[17] = {
    ".....B.....", "....BWB....", "...BWWWB...", "..BWWWWWB..", ".BWWWWWWWB.", "BWWWWWWWWWB",
    "BBBBWWWBBBB", "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...",
    "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BBBBB...",
};

enum class Direction { Up, Down, Left, Right };

IconImage arrow_cursor(Direction direction) {
  constexpr int size = 32;
  IconImage icon{{size,
                  size,
                  1,
                  {Colour{0, 0, 0}, Colour{255, 255, 255}},
                  std::vector<std::uint8_t>(size * size, 0)},
                 std::vector<bool>(size * size, true)};
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 11; ++x) {
      const char cell = kArrow[y][x];
      if (cell == '.') continue;
      int tx = x, ty = y;
      switch (direction) {
        case Direction::Up:
          break;
        case Direction::Down:
          ty = 16 - y;
          break;
        case Direction::Left:
          tx = y;
          ty = x;
          break;
        case Direction::Right:
          tx = 16 - y;
          ty = x;
          break;
      }
      icon.image.pixels[std::size_t(ty * size + tx)] = cell == 'W' ? 1 : 0;
      icon.transparent[std::size_t(ty * size + tx)] = false;
    }
  }
  return icon;
}

// ---------------------------------------------------------------------------
// The program icon: a bronze-framed tray of ivory tiles with one gap.

const std::vector<Colour>& icon_palette() {
  static const std::vector<Colour> palette = [] {
    std::vector<Colour> p;
    for (const Rgb& c : {rgb(0, 0, 0), kOutline, kBronzeBright, kBronzeLight, kBronze, kBronzeShade,
                         kGroove, kWell, kWellShadow, kIvoryShine, kIvory, kIvoryDeep, kInk,
                         kBronzeDeep, kIvoryLight, kIvoryShade})
      p.push_back(to_colour(c));
    return p;
  }();
  return palette;
}

// Pixel art at 32 x 32 or 16 x 16: a bronze rim with rounded corners around
// a dark tray holding three ivory tiles and one empty well.
IconImage draw_icon(int size) {
  const bool large = size >= 32;
  Canvas c(size, size, rgb(0, 0, 0));
  std::vector<bool> transparent(std::size_t(size * size), false);
  const int last = size - 1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Corners are cut away: two pixels deep on the large icon, one on the small.
      const int cx = std::min(x, last - x), cy = std::min(y, last - y);
      if (cx + cy < (large ? 2 : 1)) {
        transparent[std::size_t(y * size + x)] = true;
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
      c.set(x, y, colour);
    }
  }
  // Tiles: 11 px with a one-pixel groove on the large icon, 5 px on the small.
  const int first = large ? 4 : 3, tile = large ? 11 : 5, pitch = tile + 1;
  static const char* const digits[3][7] = {
      {"..##..", ".###..", "..##..", "..##..", "..##..", "..##..", ".####."},
      {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "######"},
      {"#####.", "....##", "....##", ".####.", "....##", "....##", "#####."},
  };
  for (int k = 0; k < 4; ++k) {
    const int tx = first + (k % 2) * pitch, ty = first + (k / 2) * pitch;
    const bool is_tile = k < 3;
    for (int j = 0; j < tile; ++j) {
      for (int i = 0; i < tile; ++i) {
        const bool top_left = i == 0 || j == 0;
        const bool bottom_right = i == tile - 1 || j == tile - 1;
        Rgb colour = is_tile ? kIvory : kWell;
        if (is_tile && top_left && !bottom_right)
          colour = kIvoryShine;
        else if (is_tile && bottom_right)
          colour = kIvoryDeep;
        else if (!is_tile && top_left)
          colour = kWellShadow;
        c.set(tx + i, ty + j, colour);
      }
    }
    if (is_tile && large) {
      for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 6; ++i)
          if (digits[k][j][i] == '#') c.set(tx + 3 + i, ty + 2 + j, kInk);
    } else if (is_tile) {
      c.set(tx + 2, ty + 2, kInk);
    }
  }
  return {with_palette(c, icon_palette(), 4), transparent};
}

}  // namespace

std::vector<ArtFile> render_artwork() {
  std::vector<ArtFile> files;

  const IndexedImage background = quantise(draw_background(), 210, 8);
  files.push_back({"background.bmp", encode_bmp(background)});

  files.push_back({"tiles.bmp", encode_bmp(with_palette(draw_tile_sheet(), tile_palette(), 4))});

  for (const ButtonArt& button : kButtons) {
    // The corners take the colour the bar has there once reduced to its palette.
    const Rgb top = to_rgb(background.palette[background.at(button.x, kButtonTop)]);
    const Rgb bottom =
        to_rgb(background.palette[background.at(button.x, kButtonTop + kButtonHeight - 1)]);
    const std::vector<Colour> palette = button_palette(top, bottom);
    files.push_back(
        {std::string(button.name) + ".bmp",
         encode_bmp(with_palette(draw_button(button, false, top, bottom), palette, 4))});
    files.push_back({std::string(button.name) + "_hover.bmp",
                     encode_bmp(with_palette(draw_button(button, true, top, bottom), palette, 4))});
  }

  const struct {
    const char* name;
    Direction direction;
    int hot_x, hot_y;
  } cursors[] = {
      {"arrow_up.cur", Direction::Up, 5, 0},
      {"arrow_down.cur", Direction::Down, 5, 16},
      {"arrow_left.cur", Direction::Left, 0, 5},
      {"arrow_right.cur", Direction::Right, 16, 5},
  };
  for (const auto& cursor : cursors)
    files.push_back(
        {cursor.name, encode_cursor(arrow_cursor(cursor.direction), cursor.hot_x, cursor.hot_y)});

  files.push_back({"zelvo.ico", encode_icon({draw_icon(32), draw_icon(16)})});
  return files;
}

}  // namespace zelvo::artwork
