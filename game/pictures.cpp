// Reading the skin's .bmp, .cur and .ico files.
#include "game/pictures.h"

namespace {

// Turns the bytes of a bitmap, cursor or icon file into 32-bit pixels in two steps. ReadPicture
// tells the kinds apart, has ReadDib check the image's header and ranges, and fills a
// PictureLayout with sizes and offsets. DecodePicture then trusts that layout and does no bounds
// checks on the file, so it must get the same bytes, and only after ReadPicture returned true.
constexpr size_t kFileHeaderSize = 14;  // "BM", the file's size, two reserved, pixel offset
constexpr size_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr size_t kIconDirSize = 6;      // reserved, type, count
constexpr size_t kIconEntrySize = 16;
constexpr int kIconType = 1, kCursorType = 2;
constexpr int kLargestSide = 4096;
constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t Read16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t Read32(const unsigned char* p) {
  // The top byte is widened to unsigned first: shifted as an int, a value of 0x80 or more would
  // reach the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t ReadSigned32(const unsigned char* p) { return static_cast<int32_t>(Read32(p)); }

// Bytes per row of a DIB: rows are padded to whole 32-bit words.
size_t RowBytes(int width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

bool Fits(size_t offset, size_t length, size_t size) {
  // Subtracting after the first test keeps huge offsets from the file from wrapping, as offset +
  // length could.
  return offset <= size && length <= size - offset;
}

// The DIB header at `offset`; for an icon or cursor image the height counts the mask's rows
// too, and the pixels follow the palette.
bool ReadDib(const unsigned char* data, size_t size, size_t offset, bool iconImage,
             PictureLayout* layout) {
  if (!Fits(offset, kInfoHeaderSize, size)) return false;
  const unsigned char* h = data + offset;
  const uint32_t headerSize = Read32(h);
  const int32_t width = ReadSigned32(h + 4);
  int32_t height = ReadSigned32(h + 8);
  const uint32_t bits = Read16(h + 14);
  const uint32_t compression = Read32(h + 16);
  const uint32_t used = Read32(h + 32);
  if (headerSize < kInfoHeaderSize || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // Taken before the sign is dropped below, since the sign alone tells the row order.
  layout->topDown = height < 0;
  if (iconImage) {
    if (height <= 0) return false;
    // A 32 by 32 icon states a height of 64: 32 colour rows and 32 mask rows.
    height /= 2;
  } else if (height < 0) {
    height = -height;
  }
  if (width < 1 || width > kLargestSide || height < 1 || height > kLargestSide) return false;
  layout->width = width;
  layout->height = height;
  layout->bitsPerPixel = static_cast<int>(bits);
  // A count of 0 means the full palette, so 256 entries at 8 bits.
  layout->paletteCount = bits <= 8 ? (used ? used : (1u << bits)) : 0;
  // Bounds the count before it is multiplied by 4 below.
  if (layout->paletteCount > (1u << (bits <= 8 ? bits : 0))) return false;
  if (!Fits(offset, headerSize, size)) return false;
  layout->paletteOffset = offset + headerSize;
  if (!Fits(layout->paletteOffset, 4 * layout->paletteCount, size)) return false;
  // Padding counts: 5 pixels at 24 bits are 120 bits, which take 16 bytes a row.
  const size_t colourBytes = RowBytes(width, bits) * height;
  if (iconImage) {
    layout->pixelOffset = layout->paletteOffset + 4 * layout->paletteCount;
    layout->hasMask = true;
    layout->maskOffset = layout->pixelOffset + colourBytes;
    if (!Fits(layout->maskOffset, RowBytes(width, 1) * height, size)) return false;
  }
  return Fits(layout->pixelOffset, colourBytes, size);
}

// The colour of pixel x of a DIB row, as 0xRRGGBB.
uint32_t ColourAt(const unsigned char* data, const PictureLayout& layout, const unsigned char* row,
                  int x) {
  const int bits = layout.bitsPerPixel;
  if (bits >= 24) {
    const unsigned char* p = row + x * (bits / 8);
    // Bytes are stored blue first; the fourth byte of a 32-bit pixel is ignored.
    return (p[2] << 16) | (p[1] << 8) | p[0];
  }
  const int perByte = 8 / bits;
  // The leftmost pixel sits in the highest bits: at 4 bits, x = 2 gives shift 4 and x = 3 gives
  // shift 0, both in byte 1.
  const int shift = 8 - bits * (x % perByte + 1);
  const size_t index = (row[x / perByte] >> shift) & ((1 << bits) - 1);
  // A short palette can leave indices without an entry; they read as black.
  if (index >= layout.paletteCount) return 0;
  const unsigned char* entry = data + layout.paletteOffset + 4 * index;
  return (entry[2] << 16) | (entry[1] << 8) | entry[0];
}

}  // namespace

bool ReadPicture(const unsigned char* data, size_t size, PictureLayout* layout) {
  *layout = PictureLayout();
  if (size >= kFileHeaderSize && data[0] == 'B' && data[1] == 'M') {
    // Set before ReadDib, which for a bitmap checks this offset rather than working it out.
    layout->pixelOffset = Read32(data + 10);
    return ReadDib(data, size, kFileHeaderSize, false, layout);
  }
  if (size < kIconDirSize + kIconEntrySize || Read16(data) != 0) return false;
  const uint32_t type = Read16(data + 2);
  if ((type != kIconType && type != kCursorType) || Read16(data + 4) < 1) return false;
  const unsigned char* entry = data + kIconDirSize;
  if (type == kCursorType) {
    layout->hotX = static_cast<int>(Read16(entry + 4));
    layout->hotY = static_cast<int>(Read16(entry + 6));
  }
  if (!ReadDib(data, size, Read32(entry + 12), true, layout)) return false;
  if (type == kIconType) layout->hotX = layout->hotY = 0;
  // The hot spot must lie on the picture: a width of 32 allows 0 to 31.
  return layout->hotX < layout->width && layout->hotY < layout->height;
}

void DecodePicture(const unsigned char* data, const PictureLayout& layout, uint32_t* pixels,
                   size_t stride) {
  const size_t colourRow = RowBytes(layout.width, layout.bitsPerPixel);
  const size_t maskRow = RowBytes(layout.width, 1);
  for (int y = 0; y < layout.height; ++y) {
    // Rows are stored bottom first unless the height was negative.
    const int stored = layout.topDown ? y : layout.height - 1 - y;
    const unsigned char* row = data + layout.pixelOffset + colourRow * stored;
    const unsigned char* mask = data + layout.maskOffset + maskRow * stored;
    // The stride is in bytes, so the row's start is found through a byte pointer.
    uint32_t* out =
        reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + stride * y);
    for (int x = 0; x < layout.width; ++x) {
      const uint32_t colour = ColourAt(data, layout, row, x);
      // The mask also runs from the high bit: x = 10 is bit 5 of byte 1.
      const bool shows = layout.hasMask && (mask[x / 8] >> (7 - x % 8)) & 1;
      out[x] = !shows ? kOpaque | colour : colour == 0 ? 0 : kOpaque;
    }
  }
}
