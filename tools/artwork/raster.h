// Drawing primitives for the artwork tool: an RGB canvas, anti-aliased painting by
// supersampling, and thick strokes made of line segments.
//
// Everything here uses only +, -, *, / and sqrt on doubles (all exactly rounded in IEEE
// arithmetic), plus the polynomial sine and cosine below, so the same source produces the same
// pixels on every conforming compiler.
#pragma once

#include <functional>
#include <vector>

// ---- Faults -----------------------------------------------------------------------------

// Everything the tool draws is made by its own code, so an impossible request (a palette that
// does not fit its bit depth, a letter the fonts lack) is a programming error: Fail reports
// `what` on stderr and aborts.
[[noreturn]] void Fail(const char* what);

// ---- Colours and numbers ----------------------------------------------------------------

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..255
};

Rgb Mix(const Rgb& a, const Rgb& b, double t);  // t = 0 gives a, t = 1 gives b
Rgb Scaled(const Rgb& c, double k);
double Clamp01(double v);
double SmoothStep(double edge0, double edge1, double v);

// Sine and cosine of an angle in degrees, by range reduction and a Taylor polynomial,
// independent of the platform's maths library.
double SinDeg(double degrees);
double CosDeg(double degrees);

// ---- Canvas -----------------------------------------------------------------------------

// A point on the canvas, in pixels and fractions of a pixel.
struct PointF {
  double x = 0, y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgb Get(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgb c);  // ignores points outside the canvas
  void Blend(int x, int y, Rgb c, double alpha);
  void FillRect(int x, int y, int w, int h, Rgb c);

 private:
  int Index(int x, int y) const { return y * width_ + x; }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// A sampler says whether a point (in canvas pixel units, pixel centres at x + 0.5) is covered
// and, if so, what colour it has there.
using Sampler = std::function<bool(PointF, Rgb&)>;

// Paints the pixels of [x0, x1) x [y0, y1): each pixel is sampled on an n x n grid; its
// coverage is the fraction of covered samples and its colour the mean colour of those samples.
void Paint(Canvas& canvas, int x0, int y0, int x1, int y1, const Sampler& sampler, int n = 4,
           double opacity = 1.0);

// ---- Strokes ----------------------------------------------------------------------------

// A 2-D affine map: x' = a x + b y + c, y' = d x + e y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
  PointF operator()(PointF p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
};

// The centre line of a pen stroke: straight pieces and elliptic arcs (flattened into short
// segments).
class Stroke {
 public:
  struct Closest {
    double distance;
    PointF point;  // the nearest point on the centre line
  };

  Stroke& Line(PointF from, PointF to);
  // Arc of the ellipse centred at `centre` from angle `from` to angle `to` (degrees, 0 = +x,
  // 90 = +y, i.e. clockwise on screen).
  Stroke& Arc(PointF centre, double rx, double ry, double from, double to);
  Stroke& Append(const Stroke& other);

  Stroke Transformed(const Affine& map) const;
  Closest ClosestTo(PointF p) const;

  // Bounding box of the centre line.
  double MinX() const;
  double MaxX() const;
  double MinY() const;
  double MaxY() const;

 private:
  struct Segment {
    PointF a, b;
  };
  std::vector<Segment> segments_;
};
