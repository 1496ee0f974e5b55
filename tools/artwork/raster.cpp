#include "raster.h"

#include <algorithm>
#include <cmath>

namespace zelvo::artwork {

Rgb rgb(int r, int g, int b) { return {double(r), double(g), double(b)}; }

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(const Rgb& c, double k) { return {c.r * k, c.g * k, c.b * k}; }

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

double smoothstep(double edge0, double edge1, double v) {
  const double t = clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

double sin_deg(double degrees) {
  double x = degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);  // [-180, 180)
  if (x > 90.0) x = 180.0 - x;
  if (x < -90.0) x = -180.0 - x;
  const double r = x * (3.14159265358979323846 / 180.0);
  const double r2 = r * r;
  // Taylor series to r^17; the error is below 1e-11 on [-pi/2, pi/2].
  double sum = 1.0;
  for (int k = 17; k >= 3; k -= 2) sum = 1.0 - sum * r2 / (double(k) * double(k - 1));
  return r * sum;
}

double cos_deg(double degrees) { return sin_deg(degrees + 90.0); }

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), fill) {}

void Canvas::set(int x, int y, Rgb c) {
  if (contains(x, y)) pixels_[index(x, y)] = c;
}

void Canvas::blend(int x, int y, Rgb c, double alpha) {
  if (!contains(x, y) || alpha <= 0) return;
  Rgb& p = pixels_[index(x, y)];
  p = alpha >= 1 ? c : mix(p, c, alpha);
}

void Canvas::fill_rect(int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::draw(const Canvas& source, int x, int y) {
  for (int j = 0; j < source.height(); ++j)
    for (int i = 0; i < source.width(); ++i) set(x + i, y + j, source.get(i, j));
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (contains(x + i, y + j)) out.set(i, j, get(x + i, y + j));
  return out;
}

void paint(Canvas& canvas, int x0, int y0, int x1, int y1, const Sampler& sampler, int n,
           double opacity) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, canvas.width());
  y1 = std::min(y1, canvas.height());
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
      if (covered == 0) continue;
      const Rgb mean = scaled(sum, 1.0 / covered);
      canvas.blend(x, y, mean, opacity * covered / double(n * n));
    }
  }
}

Stroke& Stroke::line(Point from, Point to) {
  segments_.push_back({from, to});
  return *this;
}

Stroke& Stroke::arc(Point centre, double rx, double ry, double from, double to) {
  const int pieces = std::max(4, int(std::ceil(std::fabs(to - from) / 5.0)));
  Point previous{centre.x + rx * cos_deg(from), centre.y + ry * sin_deg(from)};
  for (int k = 1; k <= pieces; ++k) {
    const double angle = from + (to - from) * k / pieces;
    const Point next{centre.x + rx * cos_deg(angle), centre.y + ry * sin_deg(angle)};
    segments_.push_back({previous, next});
    previous = next;
  }
  return *this;
}

Stroke& Stroke::append(const Stroke& other) {
  segments_.insert(segments_.end(), other.segments_.begin(), other.segments_.end());
  return *this;
}

Stroke Stroke::transformed(const Affine& map) const {
  Stroke out;
  for (const Segment& s : segments_) out.segments_.push_back({map(s.a), map(s.b)});
  return out;
}

Stroke::Nearest Stroke::nearest(Point p) const {
  double best = 1e300;
  Point best_point;
  for (const Segment& s : segments_) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2 : 0;
    t = clamp01(t);
    const Point q{s.a.x + t * dx, s.a.y + t * dy};
    const double d2 = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
    if (d2 < best) {
      best = d2;
      best_point = q;
    }
  }
  return {std::sqrt(best), best_point};
}

double Stroke::min_x() const {
  double v = 1e300;
  for (const Segment& s : segments_) v = std::min({v, s.a.x, s.b.x});
  return v;
}

double Stroke::max_x() const {
  double v = -1e300;
  for (const Segment& s : segments_) v = std::max({v, s.a.x, s.b.x});
  return v;
}

double Stroke::min_y() const {
  double v = 1e300;
  for (const Segment& s : segments_) v = std::min({v, s.a.y, s.b.y});
  return v;
}

double Stroke::max_y() const {
  double v = -1e300;
  for (const Segment& s : segments_) v = std::max({v, s.a.y, s.b.y});
  return v;
}

}  // namespace zelvo::artwork
