// Palette reduction (median cut, then k-means) and the writers of .bmp, .ico, .cur and .png
// files.
#include "encode.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

// ---- Palette reduction ------------------------------------------------------------------

namespace {

// The weights of red, green and blue in the distance between colours and in their lightness:
// green counts most, blue least.
constexpr int kRedWeight = 3, kGreenWeight = 4, kBlueWeight = 2;

// Rounds half up, then clamps to 0..255 so the cast cannot wrap: 17.5 gives 18, 300 gives 255, -3
// gives 0.
uint8_t Channel(double v) {
  const double r = std::floor(v + 0.5);
  return static_cast<uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// Perceptually weighted squared distance.
long Distance2(const Colour& a, const Colour& b) {
  // The channels are widened before subtracting so differences keep their sign. The largest result
  // is 9 * 255 * 255 = 585225, which fits even a 32-bit long.
  const long dr = static_cast<long>(a.r) - b.r, dg = static_cast<long>(a.g) - b.g,
             db = static_cast<long>(a.b) - b.b;
  return kRedWeight * dr * dr + kGreenWeight * dg * dg + kBlueWeight * db * db;
}

int Lightness(const Colour& c) { return kRedWeight * c.r + kGreenWeight * c.g + kBlueWeight * c.b; }

// A linear search in which -1 means nothing has been measured yet. The strict comparison gives a
// tie to the lowest index, so duplicate colours later in the palette are not chosen. An empty
// palette yields 0, so callers must not index with the result in that case.
size_t Nearest(const std::vector<Colour>& palette, const Colour& c) {
  size_t best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    const long d = Distance2(palette[i], c);
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// One distinct colour of the canvas and the number of pixels that have it. The counts act as
// weights in every mean, median and error below.
struct Entry {
  Colour colour;
  uint64_t count;
};

// Packs a colour as 0xRRGGBB. Different colours get different keys, so it serves both as a map key
// and as the final tie-break in sorting; Quantise unpacks it with the same shifts.
uint32_t Key(const Colour& c) {
  return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

int Component(const Colour& c, int k) { return k == 0 ? c.r : (k == 1 ? c.g : c.b); }

// A group of entries that will become one palette colour. The error and mean are valid only after
// Measure has run on the current members.
struct Box {
  std::vector<size_t> members;  // indices into the entry list
  double error = 0;             // weighted sum of squared distances to the mean
  Colour mean;
};

// Gets the error without a second pass, as the sum of squares minus the squared sum over the
// count. In one channel, value 10 once and 20 three times give n = 4, s = 70, q = 1300, so the
// error is 1300 - 4900 / 4 = 75 and the mean 17.5, stored as 18. The box must not be empty, since
// n is a divisor.
void Measure(Box& box, const std::vector<Entry>& entries) {
  double n = 0, s[3] = {0, 0, 0}, q[3] = {0, 0, 0};
  for (size_t m : box.members) {
    const Entry& e = entries[m];
    n += static_cast<double>(e.count);
    for (int k = 0; k < 3; ++k) {
      const double v = Component(e.colour, k);
      s[k] += v * static_cast<double>(e.count);
      q[k] += v * v * static_cast<double>(e.count);
    }
  }
  box.error = 0;
  for (int k = 0; k < 3; ++k) box.error += q[k] - s[k] * s[k] / n;
  box.mean = {Channel(s[0] / n), Channel(s[1] / n), Channel(s[2] / n)};
}

// Starts with one box holding every entry and keeps halving the box with the largest error. The
// boxes' means become the palette. It returns fewer than the requested colours only when every box
// is down to a single entry.
std::vector<Colour> MedianCut(const std::vector<Entry>& entries, int colours) {
  std::vector<Box> boxes(1);
  for (size_t i = 0; i < entries.size(); ++i) boxes[0].members.push_back(i);
  Measure(boxes[0], entries);
  while (static_cast<int>(boxes.size()) < colours) {
    // An index equal to boxes.size() means no box is chosen yet. Boxes with a single member are
    // passed over because they cannot be split, and if nothing else remains the loop ends.
    size_t pick = boxes.size();
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].members.size() > 1 &&
          (pick == boxes.size() || boxes[i].error > boxes[pick].error))
        pick = i;
    if (pick == boxes.size()) break;
    Box& box = boxes[pick];
    // Split along the channel with the widest weighted spread, at the weighted median.
    int axis = 0;
    double bestSpread = -1;
    for (int k = 0; k < 3; ++k) {
      double n = 0, s = 0, q = 0;
      for (size_t m : box.members) {
        const double v = Component(entries[m].colour, k), w = static_cast<double>(entries[m].count);
        n += w;
        s += v * w;
        q += v * v * w;
      }
      const double spread = q - s * s / n;
      if (spread > bestSpread) {
        bestSpread = spread;
        axis = k;
      }
    }
    // std::sort does not keep equal elements in order, so the key settles ties in the chosen
    // channel. Entries have distinct colours, which makes the order, and so the cut, fully
    // determined.
    std::sort(box.members.begin(), box.members.end(), [&](size_t a, size_t b) {
      const int va = Component(entries[a].colour, axis), vb = Component(entries[b].colour, axis);
      return va != vb ? va < vb : Key(entries[a].colour) < Key(entries[b].colour);
    });
    uint64_t total = 0;
    for (size_t m : box.members) total += entries[m].count;
    uint64_t running = 0;
    // The cut falls after the first entry at which the running count reaches half the total.
    // Counts 5, 1, 1 cut after the first entry, as 2 * 5 >= 7; counts 1, 1, 5 cut after the
    // second, because the loop stops before the last entry. Both halves therefore get at least one
    // member, as Measure needs.
    size_t cut = 1;
    for (size_t i = 0; i + 1 < box.members.size(); ++i) {
      running += entries[box.members[i]].count;
      cut = i + 1;
      if (2 * running >= total) break;
    }
    Box upper;
    upper.members.assign(box.members.begin() + static_cast<long>(cut), box.members.end());
    box.members.resize(cut);
    Measure(box, entries);
    Measure(upper, entries);
    // This may reallocate the vector and leave the reference box dangling, so both halves are
    // measured first and box is not used afterwards.
    boxes.push_back(upper);
  }
  std::vector<Colour> palette;
  for (const Box& b : boxes) palette.push_back(b.mean);
  return palette;
}

// Each k-means round assigns every entry to its nearest palette colour, then moves each colour to
// the weighted mean of its entries. The palette keeps its size, but its order carries no meaning
// here; Quantise sorts it afterwards.
void Refine(std::vector<Colour>& palette, const std::vector<Entry>& entries, int rounds) {
  // The ceiling for the extra rounds granted below. It is taken from the initial count, before
  // rounds grows: a call with 8 can run up to 32 rounds, so repeated moves cannot keep the loop
  // going for ever.
  const int most = 4 * rounds;
  for (int round = 0; round < rounds; ++round) {
    std::vector<double> n(palette.size(), 0), r(palette.size(), 0), g(palette.size(), 0),
        b(palette.size(), 0);
    for (const Entry& e : entries) {
      const size_t i = Nearest(palette, e.colour);
      const double w = static_cast<double>(e.count);
      n[i] += w;
      r[i] += w * e.colour.r;
      g[i] += w * e.colour.g;
      b[i] += w * e.colour.b;
    }
    for (size_t i = 0; i < palette.size(); ++i)
      if (n[i] > 0) palette[i] = {Channel(r[i] / n[i]), Channel(g[i] / n[i]), Channel(b[i] / n[i])};
    // An entry no colour is nearest to is wasted: move it to the colour
    // that is represented worst (count times error), then go on refining.
    for (size_t i = 0; i < palette.size(); ++i) {
      if (n[i] > 0) continue;
      const Entry* worst = nullptr;
      // With a strict comparison against zero, nothing is moved when every entry is already
      // matched exactly; the unused colour then stays as it is.
      double worstError = 0;
      for (const Entry& e : entries) {
        // The nearest colour is looked up again because the means have just changed, and an
        // earlier move in this same loop may already have taken care of the worst entry. Two
        // unused colours thus do not both chase the same one.
        const double error =
            static_cast<double>(e.count) *
            static_cast<double>(Distance2(palette[Nearest(palette, e.colour)], e.colour));
        if (error > worstError) {
          worstError = error;
          worst = &e;
        }
      }
      if (worst != nullptr) {
        palette[i] = worst->colour;
        n[i] = 1;
        // A colour moved in the last round has not yet drawn its neighbours to it, so one more
        // round is added. In earlier rounds the condition is false, since a further round follows
        // anyway.
        if (round + 1 == rounds && rounds < most) ++rounds;  // changed: refine once more
      }
    }
  }
}

// The images come from this tool's own code: a mismatch is a programming error.
void CheckImage(const IndexedImage& image) {
  // Goes through depth, palette size, pixel count and pixel values in turn. Together they ensure
  // that an index fits in its bits, which PackRows relies on: a larger value would spill into the
  // neighbouring pixel.
  if (image.bits != 1 && image.bits != 4 && image.bits != 8) Fail("unsupported bit depth");
  if (image.palette.empty() || image.palette.size() > (static_cast<size_t>(1) << image.bits))
    Fail("palette size does not fit the bit depth");
  if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    Fail("pixel count does not match the size");
  for (uint8_t p : image.pixels)
    if (p >= image.palette.size()) Fail("pixel outside the palette");
}

}  // namespace

// Goes through Channel, so fractions are rounded and values out of range clamped. ToRgb is exact,
// but a round trip from Rgb loses the fraction.
Colour ToColour(const Rgb& c) { return {Channel(c.r), Channel(c.g), Channel(c.b)}; }

Rgb ToRgb(const Colour& c) {
  return {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b)};
}

// Reduces a canvas to a palette of the requested length, padding it if the canvas has fewer
// colours. The count must not exceed 2 to the power of bits, or CheckImage in WithPalette fails.
// Icon images need exactly that many, since PaletteBody demands a full palette.
IndexedImage Quantise(const Canvas& canvas, int colours, int bits) {
  // An ordered map, so the entries come out sorted by key and the steps that follow see the same
  // sequence whatever the position of the pixels.
  std::map<uint32_t, uint64_t> histogram;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) ++histogram[Key(ToColour(canvas.Get(x, y)))];
  std::vector<Entry> entries;
  for (const auto& [k, n] : histogram)
    entries.push_back({Colour{static_cast<uint8_t>(k >> 16), static_cast<uint8_t>(k >> 8),
                              static_cast<uint8_t>(k)},
                       n});

  std::vector<Colour> palette;
  // When the distinct colours fit, they are used as they are and every pixel finds its exact
  // colour. Padding is added after sorting, so it stays at the end and real colours keep the low
  // indices.
  if (static_cast<int>(entries.size()) <= colours) {
    for (const Entry& e : entries) palette.push_back(e.colour);
  } else {
    palette = MedianCut(entries, colours);
    Refine(palette, entries, 8);
  }
  // Order the palette from dark to light, which keeps the file tidy to read.
  std::sort(palette.begin(), palette.end(), [](const Colour& a, const Colour& b) {
    const int la = Lightness(a), lb = Lightness(b);
    return la != lb ? la < lb : Key(a) < Key(b);
  });
  while (static_cast<int>(palette.size()) < colours) palette.push_back(Colour{});
  return WithPalette(canvas, palette, bits);
}

// Maps each pixel to the nearest colour of a given palette, without dithering and without changing
// the palette's order, so several images can share one palette and its indices.
IndexedImage WithPalette(const Canvas& canvas, const std::vector<Colour>& palette, int bits) {
  IndexedImage image{canvas.Width(), canvas.Height(), bits, palette, {}};
  // Remembers the answer for each distinct colour, so the palette is searched once per colour
  // rather than once per pixel.
  std::map<uint32_t, uint8_t> cache;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Colour c = ToColour(canvas.Get(x, y));
      const auto found = cache.find(Key(c));
      if (found != cache.end()) {
        image.pixels.push_back(found->second);
      } else {
        const auto i = static_cast<uint8_t>(Nearest(palette, c));
        cache.emplace(Key(c), i);
        image.pixels.push_back(i);
      }
    }
  }
  // Comes last because it needs the finished pixels. It also catches an empty palette, for which
  // Nearest returned 0, and one with more entries than the depth allows.
  CheckImage(image);
  return image;
}

// ---- File formats -----------------------------------------------------------------------

namespace {

// Sizes of the fixed parts of the files, in bytes.
constexpr uint32_t kFileHeaderSize = 14;            // BITMAPFILEHEADER
constexpr uint32_t kInfoHeaderSize = 40;            // BITMAPINFOHEADER
constexpr uint32_t kIconHeaderSize = 6;             // reserved word, type and image count
constexpr uint32_t kIconEntrySize = 16;             // one image's entry in the directory
constexpr uint32_t kPaletteEntrySize = 4;           // blue, green, red, zero
constexpr uint32_t kBiRgb = 0;                      // biCompression: uncompressed
constexpr uint32_t kPelsPerMetre = 2835;            // 72 dots per inch
constexpr unsigned kIconType = 1, kCursorType = 2;  // the type word of .ico and .cur files

// Writes the low byte first, as the Windows formats require: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped.
void Put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// Bytes per row, rounded up to a whole number of 32-bit words. A width of 17 at 4 bits is 68 bits:
// (68 + 31) / 32 = 3 words, so 12 bytes.
size_t Stride(int width, int bits) { return static_cast<size_t>((width * bits + 31) / 32) * 4; }

// Pixel rows, bottom row first, each padded with zero bytes to 4 bytes.
std::vector<uint8_t> PackRows(const IndexedImage& image) {
  const size_t rowBytes = Stride(image.width, image.bits);
  std::vector<uint8_t> out(rowBytes * static_cast<size_t>(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    uint8_t* row = &out[rowBytes * static_cast<size_t>(image.height - 1 - y)];
    for (int x = 0; x < image.width; ++x) {
      const unsigned v = image.At(x, y);
      const int bit = x * image.bits;
      // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0,
      // sharing one byte. Since the values are OR-ed in, the buffer has to start out zeroed.
      row[bit / 8] |= static_cast<uint8_t>(v << (8 - image.bits - bit % 8));
    }
  }
  return out;
}

// Builds the 1-bit mask in which a set bit marks a transparent pixel, with the same row order and
// padding as the colours. It reads only the size and the transparent flags, one per pixel; the
// palette stays empty because PackRows does not look at it.
std::vector<uint8_t> PackMask(const IconImage& icon) {
  IndexedImage mask{icon.image.width, icon.image.height, 1, {}, {}};
  for (bool t : icon.transparent) mask.pixels.push_back(t ? 1 : 0);
  return PackRows(mask);
}

// Writes the 40 bytes of the header. The height is a separate argument because icons store twice
// the real one; being positive, it announces rows from bottom to top, which matches PackRows. A
// coloursUsed of 0 stands for the full palette of the bit depth.
void PutInfoHeader(std::vector<uint8_t>& out, const IndexedImage& image, int height,
                   uint32_t imageSize, uint32_t coloursUsed, uint32_t pelsPerMetre) {
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<uint32_t>(image.width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(image.bits));
  Put32(out, kBiRgb);
  Put32(out, imageSize);
  Put32(out, pelsPerMetre);
  Put32(out, pelsPerMetre);
  Put32(out, coloursUsed);
  Put32(out, 0);
}

void PutPalette(std::vector<uint8_t>& out, const std::vector<Colour>& palette) {
  for (const Colour& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
}

// One image of an icon or cursor file as it is stored, and the fields of its directory entry.
struct IconBody {
  // A colourCount of 0 means 256 colours or more, or no palette. The sizes are the real ones, not
  // the doubled height of the info header.
  int width, height, colourCount, bits;
  std::vector<uint8_t> bytes;
};

// Lays out header, palette, colour rows and mask in the order an icon image requires. There is no
// file header, as the directory entry gives the position and size.
IconBody PaletteBody(const IconImage& icon) {
  const IndexedImage& image = icon.image;
  CheckImage(image);
  // The header below is written with coloursUsed 0, so a reader expects all 2 to the power of bits
  // entries. A shorter palette would make it take pixel data for colours.
  if (image.palette.size() != (static_cast<size_t>(1) << image.bits))
    Fail("icon palettes must be full");
  if (icon.transparent.size() != image.pixels.size()) Fail("mask size does not match the image");
  const std::vector<uint8_t> colour = PackRows(image);
  const std::vector<uint8_t> mask = PackMask(icon);
  IconBody body{image.width, image.height, image.bits >= 8 ? 0 : (1 << image.bits), image.bits, {}};
  // The height counts the colour rows and the mask rows together: a 32 by 32 image is announced as
  // 32 by 64.
  PutInfoHeader(body.bytes, image, image.height * 2,
                static_cast<uint32_t>(colour.size() + mask.size()), 0, 0);
  PutPalette(body.bytes, image.palette);
  body.bytes.insert(body.bytes.end(), colour.begin(), colour.end());
  body.bytes.insert(body.bytes.end(), mask.begin(), mask.end());
  return body;
}

constexpr int kFullColourBits = 32;
constexpr int kPngIconPixels = 256;  // the size stored as a PNG

// Accepts square images up to 256 pixels wide. The largest size becomes a complete PNG; smaller
// ones become a 32-bit bitmap without a palette, followed by a mask.
IconBody FullColourBody(const RgbaImage& image) {
  if (image.width <= 0 || image.width > kPngIconPixels || image.height != image.width ||
      image.colours.size() != static_cast<size_t>(image.width * image.height) ||
      image.alpha.size() != image.colours.size())
    Fail("bad full-colour icon image");
  IconBody body{image.width, image.height, 0, kFullColourBits, {}};
  if (image.width == kPngIconPixels) {
    body.bytes = EncodePng(image);
    return body;
  }
  // Blue, green, red and alpha, bottom row first; then the mask of the fully transparent
  // pixels, which systems that ignore the alpha channel go by.
  IconImage mask{{image.width, image.height, 1, {}, {}}, {}};
  // Only alpha 0 counts as transparent; a pixel with alpha 1 is already opaque in the mask, which
  // has no levels between.
  for (uint8_t a : image.alpha) mask.transparent.push_back(a == 0);
  mask.image.pixels.assign(image.alpha.size(), 0);
  const std::vector<uint8_t> maskRows = PackMask(mask);
  std::vector<uint8_t> colour;
  // These rows need no padding, since 4 bytes per pixel always end on a 4-byte boundary. The mask
  // rows do, and get it from PackRows.
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const size_t i = static_cast<size_t>(y * image.width + x);
      colour.push_back(image.colours[i].b);
      colour.push_back(image.colours[i].g);
      colour.push_back(image.colours[i].r);
      colour.push_back(image.alpha[i]);
    }
  }
  // Carries just the size and depth to PutInfoHeader. It is not passed to CheckImage, which does
  // not accept 32 bits.
  const IndexedImage header{image.width, image.height, kFullColourBits, {}, {}};
  PutInfoHeader(body.bytes, header, image.height * 2,
                static_cast<uint32_t>(colour.size() + maskRows.size()), 0, 0);
  body.bytes.insert(body.bytes.end(), colour.begin(), colour.end());
  body.bytes.insert(body.bytes.end(), maskRows.begin(), maskRows.end());
  return body;
}

// Writes the header, then one directory entry per body, then the bodies. The hot spot matters only
// for the cursor type and is the same for all the bodies.
std::vector<uint8_t> EncodeIconFile(const std::vector<IconBody>& bodies, unsigned type, int hotX,
                                    int hotY) {
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, type);
  Put16(out, static_cast<unsigned>(bodies.size()));
  // The first body starts right after the directory: with two images that is 6 + 2 * 16 = 38. Each
  // entry then advances the offset by its body's size, so the bodies must be appended in directory
  // order and without gaps.
  uint32_t offset = kIconHeaderSize + kIconEntrySize * static_cast<uint32_t>(bodies.size());
  for (const IconBody& body : bodies) {
    // The field is a single byte, and the format uses 0 for 256.
    out.push_back(static_cast<uint8_t>(body.width == 256 ? 0 : body.width));
    out.push_back(static_cast<uint8_t>(body.height == 256 ? 0 : body.height));
    out.push_back(static_cast<uint8_t>(body.colourCount));
    out.push_back(0);
    if (type == kCursorType) {  // cursor: the hot spot takes the planes and bit-count fields
      Put16(out, static_cast<unsigned>(hotX));
      Put16(out, static_cast<unsigned>(hotY));
    } else {
      Put16(out, 1);
      Put16(out, static_cast<unsigned>(body.bits));
    }
    Put32(out, static_cast<uint32_t>(body.bytes.size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(body.bytes.size());
  }
  for (const IconBody& body : bodies) out.insert(out.end(), body.bytes.begin(), body.bytes.end());
  return out;
}

// ---- PNG --------------------------------------------------------------------------------

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kPngBytesPerPixel = 4;
constexpr uint8_t kPngColourTypeRgba = 6;

// PNG stores numbers with the high byte first, the reverse of Put32.
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length; hence start is taken after the length is written. The type must have four characters.
// With empty data the checksum covers just the type.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBig32(out, static_cast<uint32_t>(crc));
}

// Picks whichever neighbour is closest to a + b - c. For a = 10, b = 20, c = 12 the estimate is
// 18, the distances are 8, 2 and 6, and b wins. Ties go to a, then b, then c; a PNG decoder
// repeats this choice, so the order must not change.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// What PNG's filter `filter` predicts from the byte to the left (a), above (b) and above left
// (c): none, Sub, Up, Average, Paeth.
int Predicted(int filter, int a, int b, int c) {
  switch (filter) {
    case 1:
      return a;
    case 2:
      return b;
    case 3:
      return (a + b) / 2;
    case 4:
      return Paeth(a, b, c);
    default:
      return 0;
  }
}

// Each row with the filter whose output bytes, read as signed, add up smallest: the usual
// choice, and a fixed one, so the same pixels give the same file.
std::vector<uint8_t> FilteredRows(const RgbaImage& image) {
  const size_t rowBytes = static_cast<size_t>(image.width) * kPngBytesPerPixel;
  std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(image.height));
  for (size_t i = 0; i < image.colours.size(); ++i) {
    raw[4 * i] = image.colours[i].r;
    raw[4 * i + 1] = image.colours[i].g;
    raw[4 * i + 2] = image.colours[i].b;
    raw[4 * i + 3] = image.alpha[i];
  }
  std::vector<uint8_t> out;
  std::vector<uint8_t> best, candidate(rowBytes);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = &raw[rowBytes * static_cast<size_t>(y)];
    // The first row has nothing above it, and the format counts the missing neighbours as zero.
    const uint8_t* up = y > 0 ? row - rowBytes : nullptr;
    long bestCost = -1;
    int bestFilter = 0;
    for (int filter = 0; filter <= 4; ++filter) {
      long cost = 0;
      for (size_t i = 0; i < rowBytes; ++i) {
        // The left neighbour is the same channel of the previous pixel, four bytes back.
        // Predictions use the raw bytes, not filtered ones, because that is what a decoder has
        // restored by then.
        const int a = i >= kPngBytesPerPixel ? row[i - kPngBytesPerPixel] : 0;
        const int b = up ? up[i] : 0;
        const int c = up && i >= kPngBytesPerPixel ? up[i - kPngBytesPerPixel] : 0;
        const int predicted = Predicted(filter, a, b, c);
        // The difference wraps modulo 256, and the decoder's addition wraps back. A byte of 5
        // predicted as 10 is stored as 251, which costs 256 - 251 = 5 when read as signed.
        candidate[i] = static_cast<uint8_t>(row[i] - predicted);
        cost += candidate[i] < 128 ? candidate[i] : 256 - candidate[i];
      }
      // A strict comparison, so the lowest filter number wins a tie.
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestFilter = filter;
        best = candidate;
      }
    }
    // Each row is preceded by its filter number, so the result holds height * (rowBytes + 1)
    // bytes.
    out.push_back(static_cast<uint8_t>(bestFilter));
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

}  // namespace

// Alpha becomes either 0 or 255, and transparent pixels keep their palette colour. Nothing is
// checked here: the indices must lie inside the palette and there must be a flag for each pixel.
RgbaImage ToRgba(const IconImage& icon) {
  RgbaImage out{icon.image.width, icon.image.height, {}, {}};
  for (size_t i = 0; i < icon.image.pixels.size(); ++i) {
    out.colours.push_back(icon.image.palette[icon.image.pixels[i]]);
    out.alpha.push_back(icon.transparent[i] ? 0 : 255);
  }
  return out;
}

// The image must hold width times height colours and as many alpha values, because FilteredRows
// sizes its buffer by the former and fills it by the latter. FullColourBody checks this before
// calling.
std::vector<uint8_t> EncodePng(const RgbaImage& image) {
  const std::vector<uint8_t> rows = FilteredRows(image);
  // Goes in as the buffer's capacity, which compressBound makes large enough for the worst case,
  // and comes back as the length actually used; the resize below cuts off the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    Fail("zlib could not compress a PNG");
  packed.resize(packedSize);

  std::vector<uint8_t> out(std::begin(kPngSignature), std::end(kPngSignature));
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(image.width));
  PutBig32(header, static_cast<uint32_t>(image.height));
  header.push_back(8);  // bits per channel
  header.push_back(kPngColourTypeRgba);
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filtering
  header.push_back(0);  // not interlaced
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> EncodeBmp(const IndexedImage& image) {
  CheckImage(image);
  const std::vector<uint8_t> rows = PackRows(image);
  // Where the pixel rows begin. With 16 colours that is 14 + 40 + 4 * 16 = 118. It relies on
  // PutInfoHeader and PutPalette writing exactly those sizes.
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize +
                          kPaletteEntrySize * static_cast<uint32_t>(image.palette.size());
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + static_cast<uint32_t>(rows.size()));
  Put32(out, 0);
  Put32(out, offset);
  // Unlike in icons, the real palette length is stored, so a palette shorter than the bit depth
  // allows is fine here.
  PutInfoHeader(out, image, image.height, static_cast<uint32_t>(rows.size()),
                static_cast<uint32_t>(image.palette.size()), kPelsPerMetre);
  PutPalette(out, image.palette);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

// Palette images come first in the directory, then the full-colour ones, each group in the order
// given.
std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images,
                                const std::vector<RgbaImage>& fullColour) {
  std::vector<IconBody> bodies;
  for (const IconImage& image : images) bodies.push_back(PaletteBody(image));
  for (const RgbaImage& image : fullColour) bodies.push_back(FullColourBody(image));
  return EncodeIconFile(bodies, kIconType, 0, 0);
}

std::vector<uint8_t> EncodeCursor(const IconImage& image, int hotX, int hotY) {
  return EncodeIconFile({PaletteBody(image)}, kCursorType, hotX, hotY);
}
