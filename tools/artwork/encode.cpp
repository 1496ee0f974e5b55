#include "encode.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace zelvo::artwork {

namespace {

std::uint8_t channel(double v) {
  const double r = std::floor(v + 0.5);
  return std::uint8_t(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// Perceptually weighted squared distance (green counts most, blue least).
long distance2(const Colour& a, const Colour& b) {
  const long dr = long(a.r) - b.r, dg = long(a.g) - b.g, db = long(a.b) - b.b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

std::size_t nearest(const std::vector<Colour>& palette, const Colour& c) {
  std::size_t best = 0;
  long best_d = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const long d = distance2(palette[i], c);
    if (best_d < 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

struct Entry {
  Colour colour;
  std::uint64_t count;
};

std::uint32_t key(const Colour& c) {
  return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

int component(const Colour& c, int k) { return k == 0 ? c.r : (k == 1 ? c.g : c.b); }

struct Box {
  std::vector<std::size_t> members;  // indices into the entry list
  double error = 0;                  // weighted sum of squared distances to the mean
  Colour mean;
};

void measure(Box& box, const std::vector<Entry>& entries) {
  double n = 0, s[3] = {0, 0, 0}, q[3] = {0, 0, 0};
  for (std::size_t m : box.members) {
    const Entry& e = entries[m];
    n += double(e.count);
    for (int k = 0; k < 3; ++k) {
      const double v = component(e.colour, k);
      s[k] += v * double(e.count);
      q[k] += v * v * double(e.count);
    }
  }
  box.error = 0;
  for (int k = 0; k < 3; ++k) box.error += q[k] - s[k] * s[k] / n;
  box.mean = {channel(s[0] / n), channel(s[1] / n), channel(s[2] / n)};
}

std::vector<Colour> median_cut(const std::vector<Entry>& entries, int colours) {
  std::vector<Box> boxes(1);
  for (std::size_t i = 0; i < entries.size(); ++i) boxes[0].members.push_back(i);
  measure(boxes[0], entries);
  while (int(boxes.size()) < colours) {
    std::size_t pick = boxes.size();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].members.size() > 1 &&
          (pick == boxes.size() || boxes[i].error > boxes[pick].error))
        pick = i;
    if (pick == boxes.size()) break;
    Box& box = boxes[pick];
    // Split along the channel with the widest weighted spread, at the weighted median.
    int axis = 0;
    double best_spread = -1;
    for (int k = 0; k < 3; ++k) {
      double n = 0, s = 0, q = 0;
      for (std::size_t m : box.members) {
        const double v = component(entries[m].colour, k), w = double(entries[m].count);
        n += w;
        s += v * w;
        q += v * v * w;
      }
      const double spread = q - s * s / n;
      if (spread > best_spread) {
        best_spread = spread;
        axis = k;
      }
    }
    std::sort(box.members.begin(), box.members.end(), [&](std::size_t a, std::size_t b) {
      const int va = component(entries[a].colour, axis), vb = component(entries[b].colour, axis);
      return va != vb ? va < vb : key(entries[a].colour) < key(entries[b].colour);
    });
    std::uint64_t total = 0;
    for (std::size_t m : box.members) total += entries[m].count;
    std::uint64_t running = 0;
    std::size_t cut = 1;
    for (std::size_t i = 0; i + 1 < box.members.size(); ++i) {
      running += entries[box.members[i]].count;
      cut = i + 1;
      if (2 * running >= total) break;
    }
    Box upper;
    upper.members.assign(box.members.begin() + long(cut), box.members.end());
    box.members.resize(cut);
    measure(box, entries);
    measure(upper, entries);
    boxes.push_back(upper);
  }
  std::vector<Colour> palette;
  for (const Box& b : boxes) palette.push_back(b.mean);
  return palette;
}

void refine(std::vector<Colour>& palette, const std::vector<Entry>& entries, int rounds) {
  const int most = 4 * rounds;
  for (int round = 0; round < rounds; ++round) {
    std::vector<double> n(palette.size(), 0), r(palette.size(), 0), g(palette.size(), 0),
        b(palette.size(), 0);
    for (const Entry& e : entries) {
      const std::size_t i = nearest(palette, e.colour);
      const double w = double(e.count);
      n[i] += w;
      r[i] += w * e.colour.r;
      g[i] += w * e.colour.g;
      b[i] += w * e.colour.b;
    }
    for (std::size_t i = 0; i < palette.size(); ++i)
      if (n[i] > 0) palette[i] = {channel(r[i] / n[i]), channel(g[i] / n[i]), channel(b[i] / n[i])};
    // An entry no colour is nearest to is wasted: move it to the colour
    // that is represented worst (count times error), then go on refining.
    for (std::size_t i = 0; i < palette.size(); ++i) {
      if (n[i] > 0) continue;
      const Entry* worst = nullptr;
      double worst_error = 0;
      for (const Entry& e : entries) {
        const double error =
            double(e.count) * double(distance2(palette[nearest(palette, e.colour)], e.colour));
        if (error > worst_error) {
          worst_error = error;
          worst = &e;
        }
      }
      if (worst != nullptr) {
        palette[i] = worst->colour;
        n[i] = 1;
        if (round + 1 == rounds && rounds < most) ++rounds;  // changed: refine once more
      }
    }
  }
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(std::uint8_t(v & 0xff));
  out.push_back(std::uint8_t((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

std::size_t stride(int width, int bits) { return std::size_t((width * bits + 31) / 32) * 4; }

// Pixel rows, bottom row first, each padded with zero bytes to 4 bytes.
std::vector<std::uint8_t> pack_rows(const IndexedImage& image) {
  const std::size_t row_bytes = stride(image.width, image.bits);
  std::vector<std::uint8_t> out(row_bytes * std::size_t(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = &out[row_bytes * std::size_t(image.height - 1 - y)];
    for (int x = 0; x < image.width; ++x) {
      const unsigned v = image.at(x, y);
      const int bit = x * image.bits;
      row[bit / 8] |= std::uint8_t(v << (8 - image.bits - bit % 8));
    }
  }
  return out;
}

std::vector<std::uint8_t> pack_mask(const IconImage& icon) {
  IndexedImage mask{icon.image.width, icon.image.height, 1, {}, {}};
  for (bool t : icon.transparent) mask.pixels.push_back(t ? 1 : 0);
  return pack_rows(mask);
}

void put_info_header(std::vector<std::uint8_t>& out, const IndexedImage& image, int height,
                     std::uint32_t image_size, std::uint32_t colours_used,
                     std::uint32_t pels_per_metre) {
  put32(out, 40);
  put32(out, std::uint32_t(image.width));
  put32(out, std::uint32_t(height));
  put16(out, 1);
  put16(out, unsigned(image.bits));
  put32(out, 0);  // BI_RGB
  put32(out, image_size);
  put32(out, pels_per_metre);
  put32(out, pels_per_metre);
  put32(out, colours_used);
  put32(out, 0);
}

void put_palette(std::vector<std::uint8_t>& out, const std::vector<Colour>& palette) {
  for (const Colour& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
}

void check(const IndexedImage& image) {
  if (image.bits != 1 && image.bits != 4 && image.bits != 8)
    throw std::invalid_argument("unsupported bit depth");
  if (image.palette.empty() || image.palette.size() > (std::size_t(1) << image.bits))
    throw std::invalid_argument("palette size does not fit the bit depth");
  if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
    throw std::invalid_argument("pixel count does not match the size");
  for (std::uint8_t p : image.pixels)
    if (p >= image.palette.size()) throw std::invalid_argument("pixel outside the palette");
}

std::vector<std::uint8_t> encode_icon_file(const std::vector<IconImage>& images, unsigned type,
                                           int hot_x, int hot_y) {
  std::vector<std::vector<std::uint8_t>> bodies;
  for (const IconImage& icon : images) {
    const IndexedImage& image = icon.image;
    check(image);
    if (image.palette.size() != (std::size_t(1) << image.bits))
      throw std::invalid_argument("icon palettes must be full");
    if (icon.transparent.size() != image.pixels.size())
      throw std::invalid_argument("mask size does not match the image");
    const std::vector<std::uint8_t> colour = pack_rows(image);
    const std::vector<std::uint8_t> mask = pack_mask(icon);
    std::vector<std::uint8_t> body;
    put_info_header(body, image, image.height * 2, std::uint32_t(colour.size() + mask.size()), 0,
                    0);
    put_palette(body, image.palette);
    body.insert(body.end(), colour.begin(), colour.end());
    body.insert(body.end(), mask.begin(), mask.end());
    bodies.push_back(body);
  }
  std::vector<std::uint8_t> out;
  put16(out, 0);
  put16(out, type);
  put16(out, unsigned(images.size()));
  std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IndexedImage& image = images[i].image;
    out.push_back(std::uint8_t(image.width == 256 ? 0 : image.width));
    out.push_back(std::uint8_t(image.height == 256 ? 0 : image.height));
    out.push_back(std::uint8_t(image.bits >= 8 ? 0 : (1 << image.bits)));
    out.push_back(0);
    if (type == 2) {  // cursor: the hot spot takes the planes and bit-count fields
      put16(out, unsigned(hot_x));
      put16(out, unsigned(hot_y));
    } else {
      put16(out, 1);
      put16(out, unsigned(image.bits));
    }
    put32(out, std::uint32_t(bodies[i].size()));
    put32(out, offset);
    offset += std::uint32_t(bodies[i].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

Colour to_colour(const Rgb& c) { return {channel(c.r), channel(c.g), channel(c.b)}; }

Rgb to_rgb(const Colour& c) { return rgb(c.r, c.g, c.b); }

IndexedImage quantise(const Canvas& canvas, int colours, int bits) {
  std::map<std::uint32_t, std::uint64_t> histogram;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) ++histogram[key(to_colour(canvas.get(x, y)))];
  std::vector<Entry> entries;
  for (const auto& [k, n] : histogram)
    entries.push_back({Colour{std::uint8_t(k >> 16), std::uint8_t(k >> 8), std::uint8_t(k)}, n});

  std::vector<Colour> palette;
  if (int(entries.size()) <= colours) {
    for (const Entry& e : entries) palette.push_back(e.colour);
  } else {
    palette = median_cut(entries, colours);
    refine(palette, entries, 8);
  }
  // Order the palette from dark to light, which keeps the file tidy to read.
  std::sort(palette.begin(), palette.end(), [](const Colour& a, const Colour& b) {
    const int la = 3 * a.r + 4 * a.g + 2 * a.b, lb = 3 * b.r + 4 * b.g + 2 * b.b;
    return la != lb ? la < lb : key(a) < key(b);
  });
  while (int(palette.size()) < colours) palette.push_back(Colour{});
  return with_palette(canvas, palette, bits);
}

IndexedImage with_palette(const Canvas& canvas, const std::vector<Colour>& palette, int bits) {
  IndexedImage image{canvas.width(), canvas.height(), bits, palette, {}};
  std::map<std::uint32_t, std::uint8_t> cache;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Colour c = to_colour(canvas.get(x, y));
      const auto found = cache.find(key(c));
      if (found != cache.end()) {
        image.pixels.push_back(found->second);
      } else {
        const auto i = std::uint8_t(nearest(palette, c));
        cache.emplace(key(c), i);
        image.pixels.push_back(i);
      }
    }
  }
  check(image);
  return image;
}

std::vector<std::uint8_t> encode_bmp(const IndexedImage& image) {
  check(image);
  const std::vector<std::uint8_t> rows = pack_rows(image);
  const std::uint32_t offset = std::uint32_t(14 + 40 + 4 * image.palette.size());
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + std::uint32_t(rows.size()));
  put32(out, 0);
  put32(out, offset);
  put_info_header(out, image, image.height, std::uint32_t(rows.size()),
                  std::uint32_t(image.palette.size()), 2835);
  put_palette(out, image.palette);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

std::vector<std::uint8_t> encode_icon(const std::vector<IconImage>& images) {
  return encode_icon_file(images, 1, 0, 0);
}

std::vector<std::uint8_t> encode_cursor(const IconImage& image, int hot_x, int hot_y) {
  return encode_icon_file({image}, 2, hot_x, hot_y);
}

}  // namespace zelvo::artwork
