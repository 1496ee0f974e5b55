// The skin's picture files read into pixels: Windows bitmaps (.bmp) and the first image of a
// cursor or icon file (.cur, .ico). Plain bytes in, pixels out: no toolkit needed.
#pragma once

#include <cstddef>
#include <cstdint>

// What a picture file holds, found by ReadPicture: its size, its pointer hot spot (a
// cursor's; 0, 0 for the rest) and where its pixels are in the file.
struct PictureLayout {
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;
  int bitsPerPixel = 0;
  bool topDown = false;
  // An icon or cursor image has a one-bit mask after its colours: 1 lets the screen show.
  bool hasMask = false;
  size_t paletteOffset = 0, paletteCount = 0;
  size_t pixelOffset = 0, maskOffset = 0;
};

// Checks a .bmp, .cur or .ico file's headers and that every byte they point at is in the
// file; false for anything else (a compressed bitmap included).
bool ReadPicture(const unsigned char* data, size_t size, PictureLayout* layout);

// Writes the picture's pixels, top row first, as 32-bit premultiplied ARGB (0xAARRGGBB) with
// `stride` bytes between rows' starts. A bitmap is opaque; a cursor's or icon's masked pixel is
// transparent (0), except where its colour is not black, which on Windows inverts the screen
// and is shown here as opaque black.
void DecodePicture(const unsigned char* data, const PictureLayout& layout, uint32_t* pixels,
                   size_t stride);
