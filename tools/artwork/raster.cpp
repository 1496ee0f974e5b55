// The drawing primitives: colour arithmetic, the canvas, supersampled painting and strokes.
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// ---- Faults -----------------------------------------------------------------------------

void Fail(const char* what) {
  std::fprintf(stderr, "zelvo-artwork: %s\n", what);
  std::abort();
}

// ---- Colours and numbers ----------------------------------------------------------------

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  // t is not clamped; values outside 0..1 extrapolate.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scaled(const Rgb& c, double k) { return {c.r * k, c.g * k, c.b * k}; }

// NaN fails both comparisons and is returned unchanged.
double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The edges must differ, as their difference is the divisor. For edges 0 and 10, v = 2.5 gives t =
// 0.25 and a result of 0.15625.
double SmoothStep(double edge0, double edge1, double v) {
  const double t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

double SinDeg(double degrees) {
  // For example, 270 becomes 270 - 360 * 1 = -90.
  double x = degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);  // [-180, 180)
  // Mirroring about ±90 keeps the sine and brings the angle into the range where the series is
  // accurate: 150 becomes 30, -150 becomes -30.
  if (x > 90.0) x = 180.0 - x;
  if (x < -90.0) x = -180.0 - x;
  const double r = x * (3.14159265358979323846 / 180.0);
  const double r2 = r * r;
  // Taylor series to r^17; the error is below 1e-11 on [-pi/2, pi/2].
  double sum = 1.0;
  // Nested evaluation, innermost term first, so k has to count down.
  for (int k = 17; k >= 3; k -= 2)
    sum = 1.0 - sum * r2 / (static_cast<double>(k) * static_cast<double>(k - 1));
  return r * sum;
}

double CosDeg(double degrees) { return SinDeg(degrees + 90.0); }

// ---- Canvas -----------------------------------------------------------------------------

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

void Canvas::Set(int x, int y, Rgb c) {
  if (Contains(x, y)) pixels_[Index(x, y)] = c;
}

void Canvas::Blend(int x, int y, Rgb c, double alpha) {
  if (!Contains(x, y) || alpha <= 0) return;
  Rgb& p = pixels_[Index(x, y)];
  // Full opacity assigns the colour directly, avoiding rounding in Mix.
  p = alpha >= 1 ? c : Mix(p, c, alpha);
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Paint(Canvas& canvas, int x0, int y0, int x1, int y1, const Sampler& sampler, int n,
           double opacity) {
  // Clipping first spares the sampler calls for pixels that could not be drawn.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, canvas.Width());
  y1 = std::min(y1, canvas.Height());
  // n must be at least 1. For n = 4 the samples lie at 0.125, 0.375, 0.625 and 0.875 within the
  // pixel.
  const double step = 1.0 / n;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int covered = 0;
      Rgb sum;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          Rgb c;
          if (sampler({x + (i + 0.5) * step, y + (j + 0.5) * step}, c)) {
            ++covered;
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
          }
        }
      }
      // Also keeps the division below from dividing by zero.
      if (covered == 0) continue;
      // Averaging over covered samples alone keeps edges from darkening; coverage acts through
      // alpha instead. With 4 of 16 covered at opacity 0.5, alpha is 0.125.
      const Rgb mean = Scaled(sum, 1.0 / covered);
      canvas.Blend(x, y, mean, opacity * covered / static_cast<double>(n * n));
    }
  }
}

// ---- Strokes ----------------------------------------------------------------------------

Stroke& Stroke::Line(PointF from, PointF to) {
  segments_.push_back({from, to});
  return *this;
}

Stroke& Stroke::Arc(PointF centre, double rx, double ry, double from, double to) {
  // One piece per 5 degrees, at least four: a full circle takes 72. The absolute value allows arcs
  // that run backwards.
  const int pieces = std::max(4, static_cast<int>(std::ceil(std::fabs(to - from) / 5.0)));
  PointF previous{centre.x + rx * CosDeg(from), centre.y + ry * SinDeg(from)};
  for (int k = 1; k <= pieces; ++k) {
    const double angle = from + (to - from) * k / pieces;
    const PointF next{centre.x + rx * CosDeg(angle), centre.y + ry * SinDeg(angle)};
    segments_.push_back({previous, next});
    previous = next;
  }
  return *this;
}

Stroke& Stroke::Append(const Stroke& other) {
  segments_.insert(segments_.end(), other.segments_.begin(), other.segments_.end());
  return *this;
}

Stroke Stroke::Transformed(const Affine& map) const {
  Stroke out;
  // Mapping the end points is enough, since an affine map keeps straight lines straight.
  for (const Segment& s : segments_) out.segments_.push_back({map(s.a), map(s.b)});
  return out;
}

Stroke::Closest Stroke::ClosestTo(PointF p) const {
  // An empty stroke keeps this value and so reports a distance of 1e150, far from everything.
  double best = 1e300;
  PointF bestPoint;
  for (const Segment& s : segments_) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the projection of p along the segment, clamped next to stay between its ends. A segment
    // of zero length counts as its start point.
    double t = length2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2 : 0;
    t = Clamp01(t);
    const PointF q{s.a.x + t * dx, s.a.y + t * dy};
    const double d2 = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
    // Squared distances suffice for comparing; on a tie the earlier segment wins.
    if (d2 < best) {
      best = d2;
      bestPoint = q;
    }
  }
  return {std::sqrt(best), bestPoint};
}

// The bounds ignore pen width, so callers must add half the pen to enclose the ink.
double Stroke::MinX() const {
  double v = 1e300;
  for (const Segment& s : segments_) v = std::min({v, s.a.x, s.b.x});
  return v;
}

double Stroke::MaxX() const {
  double v = -1e300;
  for (const Segment& s : segments_) v = std::max({v, s.a.x, s.b.x});
  return v;
}

double Stroke::MinY() const {
  double v = 1e300;
  for (const Segment& s : segments_) v = std::min({v, s.a.y, s.b.y});
  return v;
}

// For an empty stroke the maxima stay at -1e300 and the minima at 1e300, an inverted box.
double Stroke::MaxY() const {
  double v = -1e300;
  for (const Segment& s : segments_) v = std::max({v, s.a.y, s.b.y});
  return v;
}
