// Palette reduction and the Windows bitmap, icon and cursor file formats, and PNG.
#pragma once

#include <cstdint>
#include <vector>

#include "raster.h"

struct Colour {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Colour& o) const { return !(*this == o); }
};

Colour ToColour(const Rgb& c);  // rounds and clamps to 0..255
Rgb ToRgb(const Colour& c);

// A palette image; pixels are stored row by row, top row first.
struct IndexedImage {
  int width = 0;
  int height = 0;
  int bits = 8;  // 1, 4 or 8 bits per pixel
  std::vector<Colour> palette;
  std::vector<uint8_t> pixels;

  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reduces the canvas to a palette of exactly `colours` entries (median cut
// followed by a few rounds of k-means refinement).
IndexedImage Quantise(const Canvas& canvas, int colours, int bits);

// Maps every pixel to the nearest entry of a given palette.
IndexedImage WithPalette(const Canvas& canvas, const std::vector<Colour>& palette, int bits);

// An uncompressed bottom-up .bmp file with a BITMAPINFOHEADER whose
// biClrUsed is the palette size.
std::vector<uint8_t> EncodeBmp(const IndexedImage& image);

// One image of an icon or cursor: the colour (XOR) bitmap and the
// transparency (AND) mask, one flag per pixel, row by row from the top.
struct IconImage {
  IndexedImage image;
  std::vector<bool> transparent;
};

// A full-colour image with an alpha channel (0 transparent, 255 opaque), row by row from
// the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<Colour> colours;
  std::vector<uint8_t> alpha;
};

// The palette image with its mask as a full-colour one: transparent pixels get alpha 0.
RgbaImage ToRgba(const IconImage& icon);

// A PNG file of 8-bit RGBA (colour type 6), compressed with zlib at its best.
std::vector<uint8_t> EncodePng(const RgbaImage& image);

// An .ico file: the palette images first, then the full-colour ones, each of those a 32-bit
// bitmap with its alpha channel and a mask of its fully transparent pixels, or, at 256 x 256,
// a PNG as Windows Vista and later store their largest images.
std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images,
                                const std::vector<RgbaImage>& fullColour = {});
std::vector<uint8_t> EncodeCursor(const IconImage& image, int hotX, int hotY);
