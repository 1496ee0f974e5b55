// Drawing primitives for the artwork generator: an RGB canvas, anti-aliased
// painting by supersampling, and thick strokes made of line segments.
//
// Everything here uses only +, -, *, / and sqrt on doubles (all exactly
// rounded in IEEE arithmetic), plus the polynomial sine and cosine below, so
// the same source produces the same pixels on every conforming compiler.
#pragma once

#include <functional>
#include <vector>

namespace zelvo::artwork {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..255
};

Rgb rgb(int r, int g, int b);
Rgb mix(const Rgb& a, const Rgb& b, double t);  // t = 0 gives a, t = 1 gives b
Rgb scaled(const Rgb& c, double k);
double clamp01(double v);
double smoothstep(double edge0, double edge1, double v);

// Sine and cosine of an angle in degrees, by range reduction and a Taylor
// polynomial, independent of the platform's maths library.
double sin_deg(double degrees);
double cos_deg(double degrees);

struct Point {
  double x = 0, y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgb get(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, Rgb c);  // ignores points outside the canvas
  void blend(int x, int y, Rgb c, double alpha);
  void fill_rect(int x, int y, int w, int h, Rgb c);
  void draw(const Canvas& source, int x, int y);  // opaque copy at (x, y)
  Canvas crop(int x, int y, int w, int h) const;

 private:
  int index(int x, int y) const { return y * width_ + x; }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// A sampler says whether a point (in canvas pixel units, pixel centres at
// x + 0.5) is covered and, if so, what colour it has there.
using Sampler = std::function<bool(Point, Rgb&)>;

// Paints the pixels of [x0, x1) x [y0, y1): each pixel is sampled on an
// n x n grid; its coverage is the fraction of covered samples and its
// colour the mean colour of those samples.
void paint(Canvas& canvas, int x0, int y0, int x1, int y1, const Sampler& sampler, int n = 4,
           double opacity = 1.0);

// A 2-D affine map: x' = a x + b y + c, y' = d x + e y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
  Point operator()(Point p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
};

// The centre line of a pen stroke: straight pieces and elliptic arcs
// (flattened into short segments).
class Stroke {
 public:
  struct Nearest {
    double distance;
    Point point;  // the nearest point on the centre line
  };

  Stroke& line(Point from, Point to);
  // Arc of the ellipse centred at `centre` from angle `from` to angle `to`
  // (degrees, 0 = +x, 90 = +y, i.e. clockwise on screen).
  Stroke& arc(Point centre, double rx, double ry, double from, double to);
  Stroke& append(const Stroke& other);

  Stroke transformed(const Affine& map) const;
  Nearest nearest(Point p) const;
  bool empty() const { return segments_.empty(); }

  // Bounding box of the centre line.
  double min_x() const;
  double max_x() const;
  double min_y() const;
  double max_y() const;

 private:
  struct Segment {
    Point a, b;
  };
  std::vector<Segment> segments_;
};

}  // namespace zelvo::artwork
