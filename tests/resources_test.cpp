// The committed artwork in resources/: every file is a well-formed Windows bitmap, icon or
// cursor of the size and colour depth the game's resource script expects, or a PNG of the
// desktop icon, the pictures have the layout the game draws them with, and redrawing them with
// zelvo-artwork gives the same bytes.
//
// The files are read with a small reader of our own, independent of the code that writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "game/board.h"
#include "game/layout.h"

#ifndef ZELVO_RESOURCE_DIR
#error "ZELVO_RESOURCE_DIR must name the resources directory"
#endif
#ifndef ZELVO_ARTWORK_TOOL
#error "ZELVO_ARTWORK_TOOL must name the zelvo-artwork executable"
#endif

namespace {

using Bytes = std::vector<uint8_t>;

// ---- Reading the files ------------------------------------------------------------------

// A reader's verdict: success, or what is wrong with the file.
using Verdict = testing::AssertionResult;

// The failure converts to false, so a reader can return it straight from a check, and the message
// travels up to the ASSERT_TRUE that called the loader.
Verdict Fault(const std::string& what) { return testing::AssertionFailure() << what; }

// Replaces whatever `bytes` held. Binary mode matters: text mode may translate line endings on
// some platforms, which would shift each offset after the first such byte. When the file cannot be
// opened, `bytes` is left as it was.
Verdict ReadFile(const std::filesystem::path& path, Bytes* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fault("cannot open " + path.string());
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return testing::AssertionSuccess();
}

std::filesystem::path ResourcePath(const std::string& name) {
  return std::filesystem::path(ZELVO_RESOURCE_DIR) / name;
}

constexpr size_t kFileHeaderSize = 14;  // BITMAPFILEHEADER
constexpr size_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr size_t kIconHeaderSize = 6;   // reserved word, type and image count
constexpr size_t kIconEntrySize = 16;   // one image's entry in the directory

// Little-endian fields. The readers check that a header lies inside the file before they read
// its fields.
uint32_t U16(const Bytes& b, size_t at) {
  // Each byte is widened to 32 bits before it is shifted, and the result stays 32-bit because U32
  // shifts the upper half by 16 more. The bytes 34 12 read as 0x1234. Neither function checks
  // `at`, so the caller must have done so.
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8;
}

uint32_t U32(const Bytes& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// Widths and heights are signed in the header: a bitmap stored top row first has a negative
// height, which ReadDib has to see as negative in order to refuse it.
int32_t S32(const Bytes& b, size_t at) { return static_cast<int32_t>(U32(b, at)); }

struct Colour {
  int r, g, b;
  bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Colour& o) const { return !(*this == o); }
  // Orders by red, then green, then blue. The order has no visual meaning; it exists so that a
  // Colour can go in a std::set or be the key of a std::map, and it agrees with operator==, so
  // equal colours collapse into one entry.
  bool operator<(const Colour& o) const {
    return r != o.r ? r < o.r : (g != o.g ? g < o.g : b < o.b);
  }
  // Perceived brightness from 0 to 255, with green weighing most and blue least. The tests use it
  // to compare one pixel with another, never as an exact value.
  double Luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

const Colour kWhite{255, 255, 255};
const Colour kBlack{0, 0, 0};

// White fails this test because its blue of 255 is above 120, so no pixel can count as both white
// and yellow. The button tests rely on the two being exclusive.
bool IsYellow(const Colour& c) { return c.r >= 220 && c.g >= 180 && c.b <= 120; }

constexpr int kFullColourBits = 32;  // blue, green, red and alpha

// Which vectors are filled depends on where the image came from. Up to 8 bits, `palette` and
// `index` are set; at 32 bits, `colours` and `alpha`. `transparent` is filled for icon and cursor
// bitmaps alone, and a PNG gets just its size and depth. The accessors check no bounds, so they
// may be called only for data that was loaded.
struct Image {
  int width = 0, height = 0, bits = 0;
  std::vector<Colour> palette;
  std::vector<int> index;         // palette index of each pixel, top row first
  std::vector<Colour> colours;    // 32-bit images: each pixel's colour, top row first
  std::vector<int> alpha;         // 32-bit images: each pixel's alpha
  std::vector<bool> transparent;  // icons and cursors: the AND mask

  // The palette lookup cannot run past the end for an image ReadDib accepted, because ReadDib
  // refuses an index at or beyond the palette's size.
  Colour At(int x, int y) const {
    const size_t i = static_cast<size_t>(y * width + x);
    return bits == kFullColourBits ? colours[i] : palette[static_cast<size_t>(index[i])];
  }
  int AlphaAt(int x, int y) const { return alpha[static_cast<size_t>(y * width + x)]; }
  bool IsTransparent(int x, int y) const { return transparent[static_cast<size_t>(y * width + x)]; }
};

// Bytes in one stored row, which the bitmap format rounds up to a multiple of four. A 16-pixel row
// at 4 bits is 64 bits, giving (64 + 31) / 32 = 2 words or 8 bytes; at 1 bit it is 47 / 32 = 1
// word, 4 bytes of which the last two are padding.
size_t Stride(int width, int bits) { return static_cast<size_t>((width * bits + 31) / 32) * 4; }

// Unpacks bottom-up rows of `bits`-bit pixels, insisting that padding is zero.
Verdict Unpack(const Bytes& b, size_t at, int width, int height, int bits,
               std::vector<int>* pixels) {
  const size_t rowBytes = Stride(width, bits);
  // This one check covers all the reads below, since the loops stay within `height` rows of
  // `rowBytes` each.
  if (at + rowBytes * static_cast<size_t>(height) > b.size())
    return Fault("pixel data runs past the end");
  pixels->assign(static_cast<size_t>(width * height), 0);
  for (int y = 0; y < height; ++y) {
    // The file stores the bottom row first, so picture row 0 is found at the last stored row.
    // `pixels` ends up top row first, as Image expects.
    const size_t row = at + rowBytes * static_cast<size_t>(height - 1 - y);
    // Walks the whole stored row, padding included, in steps of one pixel. This needs pixels that
    // never straddle a byte, which holds for the 1, 4 and 8 bits that reach this function.
    for (size_t bit = 0; bit < rowBytes * 8; bit += static_cast<size_t>(bits)) {
      // The leftmost pixel sits in a byte's highest bits. At 4 bits, bit 0 shifts right by 8 - 4 -
      // 0 = 4 and takes the upper half of the byte; bit 4 shifts by 8 - 4 - 4 = 0 and takes the
      // lower half. The mask (1 << 4) - 1 = 15 drops the rest.
      const int value =
          (b[row + bit / 8] >> (8 - bits - static_cast<int>(bit % 8))) & ((1 << bits) - 1);
      if (bit / static_cast<size_t>(bits) < static_cast<size_t>(width))
        (*pixels)[static_cast<size_t>(y * width) + bit / static_cast<size_t>(bits)] = value;
      else if (value != 0)
        return Fault("row padding is not zero");
    }
  }
  return testing::AssertionSuccess();
}

// Reads a BITMAPINFOHEADER, its palette and its colour bitmap at `at`; icons store twice the
// rows of colour pixels as the height (counting the mask), so `heightFactor` is 2 for them.
// Sets `end` to the offset just past the bitmap.
Verdict ReadDib(const Bytes& b, size_t at, int heightFactor, Image* image, size_t* end) {
  // Covers the fixed header alone. The palette and the pixels are measured against the file's end
  // separately below, once their sizes are known.
  if (at + kInfoHeaderSize > b.size()) return Fault("read past the end of the file");
  if (U32(b, at) != kInfoHeaderSize) return Fault("header is not a BITMAPINFOHEADER");
  const int32_t width = S32(b, at + 4), height = S32(b, at + 8);
  if (width <= 0 || height <= 0) return Fault("bitmap is not bottom-up with a positive size");
  // With a factor of 2, a 32-pixel-high icon must state 64 rows here, of which the colour bitmap
  // has 32. For plain bitmaps the factor is 1 and the check always passes.
  if (height % heightFactor != 0) return Fault("icon height is not doubled");
  if (U16(b, at + 12) != 1) return Fault("planes is not 1");
  image->bits = static_cast<int>(U16(b, at + 14));
  if (image->bits != 1 && image->bits != 4 && image->bits != 8 && image->bits != kFullColourBits)
    return Fault("unexpected bit depth");
  if (U32(b, at + 16) != 0) return Fault("bitmap is compressed");
  // A 32-bit bitmap has no palette: its pixels follow the header directly as blue, green, red and
  // alpha bytes. Four bytes a pixel also means that a row is already a multiple of four long, so
  // there is no padding to check and Unpack is not needed.
  if (image->bits == kFullColourBits) {
    if (U32(b, at + 32) != 0) return Fault("a 32-bit bitmap with a palette");
    image->width = width;
    image->height = height / heightFactor;
    const size_t p = at + kInfoHeaderSize;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (p + rowBytes * static_cast<size_t>(image->height) > b.size())
      return Fault("pixel data runs past the end");
    for (int y = 0; y < image->height; ++y) {
      const size_t row = p + rowBytes * static_cast<size_t>(image->height - 1 - y);
      for (int x = 0; x < width; ++x) {
        const size_t q = row + 4 * static_cast<size_t>(x);
        // The file's order is blue, green, red; Colour's is red, green, blue. The palette entries
        // below are swapped in the same way.
        image->colours.push_back({b[q + 2], b[q + 1], b[q]});
        image->alpha.push_back(b[q + 3]);
      }
    }
    *end = p + rowBytes * static_cast<size_t>(image->height);
    return testing::AssertionSuccess();
  }
  const uint32_t used = U32(b, at + 32);
  // A stated count of zero stands for the full palette, so 4 bits gives 16 entries. A shorter
  // palette has to state its count, as one of 210 entries at 8 bits does.
  const uint32_t colours = used != 0 ? used : (1u << image->bits);
  if (colours > (1u << image->bits)) return Fault("palette larger than the bit depth allows");
  image->width = width;
  image->height = height / heightFactor;
  size_t p = at + kInfoHeaderSize;
  for (uint32_t i = 0; i < colours; ++i, p += 4) {
    // The length is tested first, so the fourth byte is read only when it exists. That byte is
    // reserved in a palette entry and must be zero.
    if (p + 4 > b.size() || b[p + 3] != 0) return Fault("bad palette entry");
    image->palette.push_back({b[p + 2], b[p + 1], b[p]});
  }
  const Verdict pixels = Unpack(b, p, image->width, image->height, image->bits, &image->index);
  if (!pixels) return pixels;
  // The bit depth alone does not keep an index in range when the palette is short: an 8-bit pixel
  // can say 255 where there are 210 entries, and Image::At would then read past the palette.
  for (int v : image->index)
    if (v >= static_cast<int>(colours)) return Fault("pixel refers past the palette");
  *end = p + Stride(image->width, image->bits) * static_cast<size_t>(image->height);
  return testing::AssertionSuccess();
}

Verdict ReadBmp(const Bytes& b, Image* image) {
  // The size test comes first and covers both headers, so the fixed fields read in this function
  // are known to exist.
  if (b.size() < kFileHeaderSize + kInfoHeaderSize || b[0] != 'B' || b[1] != 'M')
    return Fault("not a BMP file");
  if (U32(b, 2) != b.size()) return Fault("bfSize is not the file size");
  if (U32(b, 6) != 0) return Fault("reserved header words are not zero");
  size_t end = 0;
  const Verdict dib = ReadDib(b, kFileHeaderSize, 1, image, &end);
  if (!dib) return dib;
  // Pixels must start right after the palette, with no gap. For 210 colours that is 14 + 40 + 4 *
  // 210 = 894. The test has to follow ReadDib, which fills in the palette it counts.
  if (U32(b, 10) != kFileHeaderSize + kInfoHeaderSize + 4 * image->palette.size())
    return Fault("bfOffBits does not point past the palette");
  // The format lets an uncompressed bitmap leave this field at zero, but here it must hold the
  // real size. ReadIconFile is more lenient and accepts zero.
  const uint32_t sizeImage = U32(b, kFileHeaderSize + 20);
  if (sizeImage != end - U32(b, 10)) return Fault("biSizeImage is not the size of the pixel data");
  if (end != b.size()) return Fault("bytes after the pixel data");
  return testing::AssertionSuccess();
}

// The directory's own claims are kept apart from what the image's header says, so that
// ReadIconFile can compare the sizes and the tests can check the remaining fields.
struct DirectoryEntry {
  int width, height, colourCount, field1, field2;  // field1/2: planes and bits, or the hot spot
  Image image;
  bool png = false;  // stored as a PNG file, of which `image` has only the size and depth
};

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature takes 8 bytes; the chunk has 4 of length, 4 of type, 13 of data and 4 of checksum,
// which makes 33.
constexpr size_t kPngHeaderEnd = 33;  // the signature and the IHDR chunk

// PNG stores its numbers most significant byte first, the reverse of the bitmap and icon fields,
// so U32 cannot be used for them.
uint32_t Big32(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// Too short a file is simply not a PNG here, not an error. ReadIconFile uses the answer to choose
// between the two ways an image may be stored.
bool IsPngAt(const Bytes& b, size_t at) {
  return at + sizeof kPngSignature <= b.size() &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), b.begin() + at);
}

// Reads a PNG's header at `at`: its size, and that it holds 8-bit RGBA (colour type 6).
Verdict ReadPngHeader(const Bytes& b, size_t at, Image* image) {
  if (!IsPngAt(b, at)) return Fault("not a PNG");
  if (at + kPngHeaderEnd > b.size()) return Fault("PNG header runs past the end");
  if (Big32(b, at + 8) != 13 || !std::equal(b.begin() + at + 12, b.begin() + at + 16, "IHDR"))
    return Fault("PNG does not start with its IHDR chunk");
  image->width = static_cast<int>(Big32(b, at + 16));
  image->height = static_cast<int>(Big32(b, at + 20));
  if (b[at + 24] != 8 || b[at + 25] != 6) return Fault("PNG is not 8-bit RGBA");
  if (b[at + 28] != 0) return Fault("PNG is interlaced");
  // The pixels are not decoded, so `colours` and `alpha` stay empty although `bits` says 32. At
  // and AlphaAt must not be called on an image read this way.
  image->bits = kFullColourBits;
  return testing::AssertionSuccess();
}

// Reads an .ico (type 1) or .cur (type 2) file and every image in it.
Verdict ReadIconFile(const Bytes& b, unsigned type, std::vector<DirectoryEntry>* entries) {
  if (b.size() < kIconHeaderSize) return Fault("read past the end of the file");
  if (U16(b, 0) != 0 || U16(b, 2) != type)
    return Fault("not an icon or cursor of the expected type");
  const unsigned count = U16(b, 4);
  // Where the next image has to begin: first just past the directory, then just past each image in
  // turn. With four images the first starts at 6 + 16 * 4 = 70. Together with the test after the
  // loop this proves that the file has no gaps, overlaps or trailing bytes.
  size_t expectedOffset = kIconHeaderSize + kIconEntrySize * static_cast<size_t>(count);
  for (unsigned i = 0; i < count; ++i) {
    const size_t e = kIconHeaderSize + kIconEntrySize * static_cast<size_t>(i);
    if (e + kIconEntrySize > b.size()) return Fault("directory runs past the end");
    // A size is one byte, which cannot hold 256, so the format writes that as 0. The colour count
    // is kept as stored.
    DirectoryEntry entry{b[e] == 0 ? 256 : b[e],          b[e + 1] == 0 ? 256 : b[e + 1],  b[e + 2],
                         static_cast<int>(U16(b, e + 4)), static_cast<int>(U16(b, e + 6)), {}};
    if (b[e + 3] != 0) return Fault("directory entry reserved byte is not zero");
    const uint32_t bytes = U32(b, e + 8), offset = U32(b, e + 12);
    if (offset != expectedOffset) return Fault("images are not stored one after another");
    if (static_cast<size_t>(offset) + bytes > b.size()) return Fault("image runs past the end");
    // A PNG image carries its transparency inside itself: it has no bitmap header and no mask, so
    // it skips the rest of the loop body and its `transparent` stays empty.
    if (IsPngAt(b, offset)) {
      const Verdict header = ReadPngHeader(b, offset, &entry.image);
      if (!header) return header;
      if (entry.image.width != entry.width || entry.image.height != entry.height)
        return Fault("directory size differs from the image");
      entry.png = true;
      expectedOffset = offset + bytes;
      entries->push_back(entry);
      continue;
    }
    size_t colourEnd = 0;
    // The factor of 2 accounts for the mask rows counted in the height. `colourEnd` comes back as
    // the offset where the mask begins.
    const Verdict dib = ReadDib(b, offset, 2, &entry.image, &colourEnd);
    if (!dib) return dib;
    const Image& im = entry.image;
    if (im.width != entry.width || im.height != entry.height)
      return Fault("directory size differs from the image");
    if (im.bits != kFullColourBits && im.palette.size() != (1u << im.bits))
      return Fault("icon palette is not full");
    // The mask has one bit a pixel and rows padded like the others. At 48 x 48 a row is (48 + 31)
    // / 32 = 2 words or 8 bytes, so the mask takes 384 bytes, for 32-bit images as well.
    const size_t maskBytes = Stride(im.width, 1) * static_cast<size_t>(im.height);
    if (colourEnd + maskBytes != offset + bytes)
      return Fault("dwBytesInRes is not colour bitmap plus mask");
    const uint32_t sizeImage = U32(b, offset + 20);
    // Zero is accepted. Any other value must count the colour pixels and the mask but neither the
    // header nor the palette, hence the subtraction.
    if (sizeImage != 0 &&
        sizeImage != colourEnd - (offset + kInfoHeaderSize + 4 * im.palette.size()) + maskBytes)
      return Fault("biSizeImage is not colour bitmap plus mask");
    std::vector<int> mask;
    const Verdict unpacked = Unpack(b, colourEnd, im.width, im.height, 1, &mask);
    if (!unpacked) return unpacked;
    // A set bit means that the screen shows through. `im` refers to this same entry, so the mask
    // must be complete before the entry is copied into the list below.
    for (int v : mask) entry.image.transparent.push_back(v != 0);
    expectedOffset = offset + bytes;
    entries->push_back(entry);
  }
  // A file of nothing but a header with a count of zero passes, leaving `entries` empty, so the
  // tests check the number of entries before they index the list.
  if (expectedOffset != b.size()) return Fault("bytes after the last image");
  return testing::AssertionSuccess();
}

// The committed resource file `name`, read as a bitmap.
Verdict LoadBmp(const std::string& name, Image* image) {
  // A failed read already names the path; a parsing fault does not, so the file's name is put in
  // front of it.
  Bytes bytes;
  const Verdict read = ReadFile(ResourcePath(name), &bytes);
  if (!read) return read;
  const Verdict parsed = ReadBmp(bytes, image);
  if (!parsed) return testing::AssertionFailure() << name << ": " << parsed.message();
  return parsed;
}

// The committed resource file `name`, read as an icon (type 1) or cursor (type 2).
Verdict LoadIconFile(const std::string& name, unsigned type, std::vector<DirectoryEntry>* entries) {
  // Images are appended to `entries`, so pass an empty list. After a failure it may hold the
  // images that came before the faulty one.
  Bytes bytes;
  const Verdict read = ReadFile(ResourcePath(name), &bytes);
  if (!read) return read;
  const Verdict parsed = ReadIconFile(bytes, type, entries);
  if (!parsed) return testing::AssertionFailure() << name << ": " << parsed.message();
  return parsed;
}

// The desktop icon's sizes, each a PNG at icons/hicolor/SIZExSIZE/apps/zelvo.png.
constexpr int kThemeIconSizes[] = {16, 32, 48, 64, 128, 256};

std::string ThemeIconFile(int size) {
  const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
  return "icons/hicolor/" + dimensions + "/apps/zelvo.png";
}

// Every file zelvo-artwork draws: what the game's resource script compiles in, and the
// desktop icons.
const std::vector<std::string> kAllFiles = [] {
  // The redrawing test compares this list with what the tool writes, as a set and in both
  // directions, so a picture added to or dropped from the tool has to be changed here too.
  std::vector<std::string> files = {
      "background.bmp",      "tiles.bmp",
      "button_about.bmp",    "button_about_hover.bmp",
      "button_close.bmp",    "button_close_hover.bmp",
      "button_minimise.bmp", "button_minimise_hover.bmp",
      "button_newgame.bmp",  "button_newgame_hover.bmp",
      "button_results.bmp",  "button_results_hover.bmp",
      "arrow_up.cur",        "arrow_down.cur",
      "arrow_left.cur",      "arrow_right.cur",
      "zelvo.ico",
  };
  for (int size : kThemeIconSizes) files.push_back(ThemeIconFile(size));
  return files;
}();

// ---- Bitmaps: format, size, depth and palette -------------------------------------------

// The window's background, the tile sheet, and each button's image, which fills the button's
// place but for its right and bottom edges.
constexpr int kSheetPixels = kBoardSize * kCellPixels;
constexpr int ImageWidth(ButtonId id) { return kButtonPlaces[id].right - kButtonPlaces[id].left; }
constexpr int ImageHeight(ButtonId id) { return kButtonPlaces[id].bottom - kButtonPlaces[id].top; }

struct BitmapCase {
  const char* file;
  int width, height, bits, colours;
};

// GoogleTest finds this function by the argument's type and uses it to show the parameter in
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.file; }

class BitmapFormat : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapFormat, HasTheSizeDepthAndPaletteTheGameExpects) {
  const BitmapCase& c = GetParam();
  Image image;
  ASSERT_TRUE(LoadBmp(c.file, &image));
  EXPECT_EQ(image.width, c.width);
  EXPECT_EQ(image.height, c.height);
  EXPECT_EQ(image.bits, c.bits);
  EXPECT_EQ(static_cast<int>(image.palette.size()), c.colours);
}

constexpr BitmapCase ButtonBitmap(const char* file, ButtonId id) {
  return {file, ImageWidth(id), ImageHeight(id), 4, 16};
}

INSTANTIATE_TEST_SUITE_P(Resources, BitmapFormat,
                         testing::Values(BitmapCase{"background.bmp", kWindowWidth, kWindowHeight,
                                                    8, 210},
                                         BitmapCase{"tiles.bmp", kSheetPixels, kSheetPixels, 4, 16},
                                         ButtonBitmap("button_about.bmp", AboutButton),
                                         ButtonBitmap("button_about_hover.bmp", AboutButton),
                                         ButtonBitmap("button_close.bmp", CloseButton),
                                         ButtonBitmap("button_close_hover.bmp", CloseButton),
                                         ButtonBitmap("button_minimise.bmp", MinimiseButton),
                                         ButtonBitmap("button_minimise_hover.bmp", MinimiseButton),
                                         ButtonBitmap("button_newgame.bmp", NewGameButton),
                                         ButtonBitmap("button_newgame_hover.bmp", NewGameButton),
                                         ButtonBitmap("button_results.bmp", ResultsButton),
                                         ButtonBitmap("button_results_hover.bmp", ResultsButton)),
                         [](const testing::TestParamInfo<BitmapCase>& info) {
                           std::string name = info.param.file;
                           // GoogleTest allows only letters, digits and underscores in a test's
                           // name, so the extension and its dot are cut off: tiles.bmp becomes
                           // tiles.
                           name = name.substr(0, name.find('.'));
                           return name;
                         });

TEST(Background, SpendsItsPaletteOnDistinctColours) {
  Image bg;
  ASSERT_TRUE(LoadBmp("background.bmp", &bg));
  const std::set<Colour> distinct(bg.palette.begin(), bg.palette.end());
  EXPECT_EQ(distinct.size(), bg.palette.size());
  // ReadDib has already made sure that each index lies inside the palette, so as many different
  // indices as entries means that no entry is unused.
  std::set<int> used(bg.index.begin(), bg.index.end());
  EXPECT_EQ(used.size(), bg.palette.size()) << "palette entries that no pixel uses";
}

// Each comparison pairs two pixels in the same column or the same row, so shading that varies
// along an edge does not disturb it. Staying 20 pixels from the ends keeps the corners, where two
// edges meet, out of it.
TEST(Background, FrameIsLitFromTheTopLeft) {
  Image bg;
  ASSERT_TRUE(LoadBmp("background.bmp", &bg));
  // The outer bevel, one pixel in from the window edge, away from the corners.
  for (int x = 20; x < kWindowWidth - 20; ++x)
    EXPECT_GT(bg.At(x, 1).Luminance(), bg.At(x, kWindowHeight - 2).Luminance()) << "x " << x;
  for (int y = 20; y < kWindowHeight - 20; ++y)
    EXPECT_GT(bg.At(1, y).Luminance(), bg.At(kWindowWidth - 2, y).Luminance()) << "y " << y;
  // The opening is sunken: its rim is dark above and left, light below and right.
  EXPECT_LT(bg.At(110, 9).Luminance(), bg.At(110, 251).Luminance());
  EXPECT_LT(bg.At(8, 150).Luminance(), bg.At(211, 150).Luminance());
}

// ---- Buttons ----------------------------------------------------------------------------

// The highlighted image differs from the normal one only in the colour of its label; both sit
// on the bar drawn in the background.

enum ButtonMark { LabelMark, CrossMark, BarMark };

struct ButtonCase {
  const char* name;
  ButtonId id;  // where the game draws it
  ButtonMark mark;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class Button : public testing::TestWithParam<ButtonCase> {};

// Two opposite rules make this exact. The hover image may hold no white, so each white pixel of
// the normal image has to change; and a pixel that changes must go from pure white to yellow. A
// blended edge pixel in the label would therefore fail if it differed between the two.
TEST_P(Button, HoverImageOnlyTurnsTheWhiteLabelYellow) {
  const std::string name = GetParam().name;
  Image normal, hover;
  ASSERT_TRUE(LoadBmp(name + ".bmp", &normal));
  ASSERT_TRUE(LoadBmp(name + "_hover.bmp", &hover));
  ASSERT_EQ(normal.width, hover.width);
  ASSERT_EQ(normal.height, hover.height);
  int label = 0;
  for (int y = 0; y < normal.height; ++y) {
    for (int x = 0; x < normal.width; ++x) {
      const Colour n = normal.At(x, y), h = hover.At(x, y);
      EXPECT_FALSE(IsYellow(n)) << "yellow in the normal image at " << x << "," << y;
      EXPECT_NE(h, kWhite) << "white in the hover image at " << x << "," << y;
      if (n == h) continue;
      ++label;
      EXPECT_EQ(n, kWhite) << "normal label pixel at " << x << "," << y;
      EXPECT_TRUE(IsYellow(h)) << "hover label pixel at " << x << "," << y;
    }
  }
  EXPECT_GE(label, 12) << "too few label pixels to read";
}

TEST_P(Button, LabelSitsInsideTheBevelledFace) {
  const ButtonCase& c = GetParam();
  Image im;
  ASSERT_TRUE(LoadBmp(std::string(c.name) + ".bmp", &im));
  const int w = im.width, h = im.height;
  // The box starts inside out, so the first white pixel sets all four sides. If `right` is still
  // -1 afterwards, no white was found, and the test stops before using the box.
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (im.At(x, y) == kWhite) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "no white label";
  EXPECT_GE(left, 2);
  EXPECT_LE(right, w - 3);
  EXPECT_GE(top, 2);
  EXPECT_LE(bottom, h - 3);
  // Light from the top left: the top and left inner edges are brighter.
  EXPECT_GT(im.At(w / 2, 1).Luminance(), im.At(w / 2, h - 2).Luminance());
  EXPECT_GT(im.At(1, h / 2).Luminance(), im.At(w - 2, h / 2).Luminance());
  // Centres are in pixel indices, which start at 0, so the middle of a face w pixels wide is (w -
  // 1) / 2. For a width of 10 that is 4.5, halfway between pixels 4 and 5.
  const double centreX = (left + right) / 2.0, centreY = (top + bottom) / 2.0;
  switch (c.mark) {
    case LabelMark:  // a word across most of the face, centred
      EXPECT_GE(right - left + 1, w / 2);
      EXPECT_NEAR(centreX, (w - 1) / 2.0, 1.0);
      break;
    case CrossMark:  // centred, unchanged by mirroring in its diagonal or a quarter turn
      EXPECT_NEAR(centreX, (w - 1) / 2.0, 1.0);
      EXPECT_NEAR(centreY, (h - 1) / 2.0, 1.0);
      for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
          const bool set = im.At(x, y) == kWhite;
          // Swaps the offsets from the box's corner, which mirrors the mark in its diagonal: the
          // pixel 3 right and 0 down is compared with the one 0 right and 3 down.
          EXPECT_EQ(set, im.At(left + (y - top), top + (x - left)) == kWhite) << x << "," << y;
          // A quarter turn clockwise: the pixel 3 right and 0 down of the top left corner is
          // compared with the one 3 down from the top right corner.
          EXPECT_EQ(set, im.At(right - (y - top), top + (x - left)) == kWhite) << x << "," << y;
        }
      break;
    case BarMark:  // a solid bar, low on the face
      EXPECT_GE(top, h / 2);
      EXPECT_GE(right - left + 1, 3 * (bottom - top + 1));
      for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) EXPECT_EQ(im.At(x, y), kWhite) << x << "," << y;
      break;
  }
}

// A 4-bit bitmap has no alpha channel, so a rounded corner has to be painted in the colour the
// background has at that spot. Moving a button in kButtonPlaces, or changing the bar behind it,
// can therefore require new button images.
TEST_P(Button, CornersBlendIntoTheBarBehind) {
  const ButtonCase& c = GetParam();
  Image bg, im;
  ASSERT_TRUE(LoadBmp("background.bmp", &bg));
  ASSERT_TRUE(LoadBmp(std::string(c.name) + ".bmp", &im));
  const ButtonPlace& place = kButtonPlaces[c.id];
  const int w = im.width, h = im.height;
  // Only the first corner spells out std::pair; the list's element type is deduced from it, and
  // the other three are converted to that.
  for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    EXPECT_EQ(im.At(x, y), bg.At(place.left + x, place.top + y)) << "corner " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Resources, Button,
                         testing::Values(ButtonCase{"button_newgame", NewGameButton, LabelMark},
                                         ButtonCase{"button_results", ResultsButton, LabelMark},
                                         ButtonCase{"button_about", AboutButton, LabelMark},
                                         ButtonCase{"button_minimise", MinimiseButton, BarMark},
                                         ButtonCase{"button_close", CloseButton, CrossMark}),
                         [](const testing::TestParamInfo<ButtonCase>& info) {
                           // Cuts off the seven characters of "button_", so button_close gives the
                           // test name close.
                           return std::string(info.param.name).substr(7);
                         });

// ---- The tile sheet ---------------------------------------------------------------------

// Tiles 1..15 in solved order, as many to a row as the board has, one cell each, and an empty
// well in the last square.

constexpr int kWell = kCellCount - 1;  // the last square

class TileSheet : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test's body, so the tests can read the
  // sheet without checking again that it loaded.
  void SetUp() override { ASSERT_TRUE(LoadBmp("tiles.bmp", &sheet_)); }

  // Pixel (x, y) of square k (0..15).
  Colour At(int k, int x, int y) const {
    // Squares are numbered along the rows. With four squares of 50 pixels to a row, square 6 is in
    // column 2 of row 1, and its pixel (0, 0) is the sheet's (100, 50).
    return sheet_.At(kCellPixels * (k % kBoardSize) + x, kCellPixels * (k / kBoardSize) + y);
  }

  // The colour covering most of square k.
  Colour Dominant(int k) const {
    // Counts each colour and returns the most frequent, which need not cover half the square. On a
    // tie max_element keeps the first, which is the lowest in Colour's order.
    std::map<Colour, int> count;
    for (int y = 0; y < kCellPixels; ++y)
      for (int x = 0; x < kCellPixels; ++x) ++count[At(k, x, y)];
    return std::max_element(count.begin(), count.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
  }

  // Begins inside out, so the first pixel found sets each side. `pixels` still at 0 means that
  // nothing was found and the sides mean nothing.
  struct Box {
    int left = kCellPixels, right = -1, top = kCellPixels, bottom = -1, pixels = 0;
  };

  // Bounding box of the number: pixels far darker than the tile's face.
  Box Ink(int k) const {
    // Darkness is measured against the tile's own face: with a face of luminance 200, a pixel
    // counts when it is below 120. Only x and y from 5 to 44 are taken, so that dark lines around
    // the edge of the square are not mistaken for the number.
    const double face = Dominant(k).Luminance();
    Box box;
    for (int y = 0; y < kCellPixels; ++y)
      for (int x = 0; x < kCellPixels; ++x)
        if (At(k, x, y).Luminance() < face * 0.6 && x > 4 && x < 45 && y > 4 && y < 45) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
          ++box.pixels;
        }
    return box;
  }

 private:
  Image sheet_;
};

TEST_F(TileSheet, EverySquareIsDifferent) {
  for (int a = 0; a < kCellCount; ++a)
    for (int b = a + 1; b < kCellCount; ++b) {
      // Each comparison adds 0 or 1. Requiring more than 40 of the 2500 pixels to differ means
      // that a few stray pixels do not make two squares count as different.
      int differing = 0;
      for (int y = 0; y < kCellPixels; ++y)
        for (int x = 0; x < kCellPixels; ++x) differing += At(a, x, y) != At(b, x, y);
      EXPECT_GT(differing, 40) << "squares " << a << " and " << b;
    }
}

TEST_F(TileSheet, TileEdgesLieOnTheFiftyPixelGrid) {
  // The groove's colour is taken from the left edge of the first square, and the other edges must
  // match it exactly. `t` runs along an edge, serving as x for the top and bottom and as y for the
  // sides, and stays away from the corners.
  const Colour groove = At(0, 0, 25);
  const int last = kCellPixels - 1;
  for (int k = 0; k < kCellCount; ++k) {
    for (int t = 8; t < 42; ++t) {
      // The outermost ring of every square is the groove between tiles ...
      EXPECT_EQ(At(k, t, 0), groove) << "square " << k;
      EXPECT_EQ(At(k, t, last), groove) << "square " << k;
      EXPECT_EQ(At(k, 0, t), groove) << "square " << k;
      EXPECT_EQ(At(k, last, t), groove) << "square " << k;
      // ... and a tile's face begins right inside it.
      if (k == kWell) continue;
      EXPECT_NE(At(k, t, 1), groove) << "square " << k;
      EXPECT_NE(At(k, 1, t), groove) << "square " << k;
      EXPECT_NE(At(k, t, last - 1), groove) << "square " << k;
      EXPECT_NE(At(k, last - 1, t), groove) << "square " << k;
    }
  }
}

TEST_F(TileSheet, TilesShareOneFaceLitFromTheTopLeft) {
  const Colour face = Dominant(0);
  for (int k = 0; k < kWell; ++k) {
    EXPECT_EQ(Dominant(k), face) << "tile " << k + 1;
    // Rows 2 and 47 lie equally far from the opposite edges of a 50-pixel square, since 2 + 47 =
    // 49, so the comparison is of matching parts of the bevel. The same holds for the columns.
    EXPECT_GT(At(k, 25, 2).Luminance(), At(k, 25, 47).Luminance()) << "tile " << k + 1;
    EXPECT_GT(At(k, 2, 25).Luminance(), At(k, 47, 25).Luminance()) << "tile " << k + 1;
  }
}

TEST_F(TileSheet, NumbersAreLargeAndCentred) {
  for (int k = 0; k < kWell; ++k) {
    const Box box = Ink(k);
    // Both ends of the box belong to it, hence the + 1.
    const int height = box.bottom - box.top + 1, width = box.right - box.left + 1;
    SCOPED_TRACE("tile " + std::to_string(k + 1));
    ASSERT_GT(box.pixels, 0);
    EXPECT_GE(height, 22);
    EXPECT_LE(height, 28);
    EXPECT_LE(width, 38) << "the number leaves too little margin";
    // k + 1 is the number on the tile. From 10 on there are two digits and the width must reach
    // 26; a single digit needs 8, little enough for a narrow 1.
    EXPECT_GE(width, k + 1 >= 10 ? 26 : 8);
    // Asks for four dark pixels per row on average: a number 24 rows high needs at least 96.
    EXPECT_GE(box.pixels, height * 4) << "strokes too thin";
    // 24.5 is the middle of pixels 0 to 49. The tolerance leaves room for shapes that cannot be
    // centred exactly.
    EXPECT_NEAR((box.left + box.right) / 2.0, 24.5, 1.5);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 24.5, 1.5);
  }
}

TEST_F(TileSheet, LastSquareIsAnEmptyWell) {
  const Colour face = Dominant(0);
  std::set<Colour> colours;
  for (int y = 0; y < kCellPixels; ++y)
    for (int x = 0; x < kCellPixels; ++x) {
      const Colour c = At(kWell, x, y);
      colours.insert(c);
      // The face colour must not appear anywhere in the well, not even as a single pixel, so no
      // part of a tile's face can be left there.
      EXPECT_NE(c, face) << x << "," << y;
    }
  EXPECT_LE(colours.size(), 4u) << "the well should be plain";
  EXPECT_LT(Dominant(kWell).Luminance(), face.Luminance() / 2);
  // Sunken: shaded at the top left, catching light at the bottom right.
  EXPECT_LT(At(kWell, 25, 2).Luminance(), At(kWell, 25, 47).Luminance());
}

// ---- Cursors ----------------------------------------------------------------------------

// Monochrome 32 x 32 arrows whose hot spot is the arrow's tip.

struct CursorCase {
  const char* file;
  int hotX, hotY;
  // A step of one pixel with y growing downwards, so up is (0, -1). Exactly one of the two is
  // non-zero; PointingUp depends on that to turn the shape without scaling it.
  int dx, dy;  // the direction the arrow points
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.file; }

class Cursor : public testing::TestWithParam<CursorCase> {};

// The cursor's shape turned so that it points up: 'B' black, 'W' white.
std::map<std::pair<int, int>, char> PointingUp(const CursorCase& c, const Image& im) {
  std::map<std::pair<int, int>, char> shape;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) {
      if (im.IsTransparent(x, y)) continue;
      // Coordinates along the arrow (forward = towards the tip) and across it.
      const int forward = (x - c.hotX) * c.dx + (y - c.hotY) * c.dy;
      // Gives all four arrows the same coordinates. For the left arrow (hot spot 0,5, direction
      // -1,0) pixel (3, 7) has forward -3 and across -2, so its key is (-2, 3). For the up arrow
      // (hot spot 5,0, direction 0,-1) pixel (3, 3) gets that same key.
      const int across = (x - c.hotX) * -c.dy + (y - c.hotY) * c.dx;
      shape[{across, -forward}] = im.At(x, y) == kWhite ? 'W' : 'B';
    }
  return shape;
}

TEST_P(Cursor, IsAMonochromeArrowWithItsTipAtTheHotSpot) {
  const CursorCase& c = GetParam();
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(LoadIconFile(c.file, 2, &entries));
  ASSERT_EQ(entries.size(), 1u);
  const DirectoryEntry& e = entries[0];
  EXPECT_EQ(e.width, 32);
  EXPECT_EQ(e.height, 32);
  EXPECT_EQ(e.field1, c.hotX);
  EXPECT_EQ(e.field2, c.hotY);
  const Image& im = e.image;
  // These two checks must stop the test, because the lines below index the palette.
  ASSERT_EQ(im.bits, 1);
  ASSERT_EQ(im.palette.size(), 2u);
  EXPECT_EQ(im.palette[0], kBlack);
  EXPECT_EQ(im.palette[1], kWhite);

  EXPECT_FALSE(im.IsTransparent(c.hotX, c.hotY)) << "the hot spot is not on the arrow";
  int black = 0, white = 0;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) {
      if (im.IsTransparent(x, y)) {
        // Where the mask is set, the screen's pixel is kept and combined with the cursor's colour
        // by exclusive or. Black leaves the screen unchanged; white would invert it.
        EXPECT_EQ(im.At(x, y), kBlack) << "screen-inverting pixel at " << x << "," << y;
        continue;
      }
      (im.At(x, y) == kWhite ? white : black)++;
      // The distance from the hot spot measured along the arrow: 0 level with the tip, negative
      // behind it. For the down arrow, with its tip at y 16, a drawn pixel at y 17 would give 1
      // and fail.
      EXPECT_LE((x - c.hotX) * c.dx + (y - c.hotY) * c.dy, 0)
          << "ink beyond the tip at " << x << "," << y;
    }
  EXPECT_GT(white, 20) << "no white body";
  EXPECT_GT(black, 20) << "no black outline";

  // Mirror-symmetric about its own axis.
  const auto shape = PointingUp(c, im);
  for (const auto& [at, colour] : shape) {
    // The first part of the key is the distance across the axis, so negating it gives the mirror
    // image; a pixel on the axis is its own partner. Transparent pixels are not in the map, so a
    // missing partner means that the outline itself is uneven.
    const auto mirror = shape.find({-at.first, at.second});
    ASSERT_NE(mirror, shape.end()) << "asymmetric at " << at.first << "," << at.second;
    EXPECT_EQ(mirror->second, colour);
  }
}

TEST_P(Cursor, IsTheUpArrowTurned) {
  // Must agree with the arrow_up.cur case in the list below. For that case the test compares the
  // file with itself; the other three do the work.
  const CursorCase up{"arrow_up.cur", 5, 0, 0, -1};
  const CursorCase& c = GetParam();
  std::vector<DirectoryEntry> upEntries, entries;
  ASSERT_TRUE(LoadIconFile(up.file, 2, &upEntries));
  ASSERT_TRUE(LoadIconFile(c.file, 2, &entries));
  ASSERT_FALSE(upEntries.empty());
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(PointingUp(c, entries[0].image), PointingUp(up, upEntries[0].image));
}

INSTANTIATE_TEST_SUITE_P(Resources, Cursor,
                         testing::Values(CursorCase{"arrow_up.cur", 5, 0, 0, -1},
                                         CursorCase{"arrow_down.cur", 5, 16, 0, 1},
                                         CursorCase{"arrow_left.cur", 0, 5, -1, 0},
                                         CursorCase{"arrow_right.cur", 16, 5, 1, 0}),
                         [](const testing::TestParamInfo<CursorCase>& info) {
                           std::string name = info.param.file;
                           // Keeps what lies between "arrow_" and the dot: in arrow_up.cur the dot
                           // is at 8, so 8 - 6 = 2 characters are taken, giving up.
                           return name.substr(6, name.find('.') - 6);
                         });

// ---- The program icon -------------------------------------------------------------------

// The 32 and 16 pixel images in 16 colours, as the icon has always had them, then 48 pixels
// as a 32-bit bitmap with alpha and 256 pixels as a PNG.
TEST(Icon, HoldsTheTwoPaletteImagesAndTwoInFullColour) {
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(LoadIconFile("zelvo.ico", 1, &entries));
  // The images are checked by position below, so their order in the file matters: 32, 16, 48, then
  // 256 pixels.
  ASSERT_EQ(entries.size(), 4u);
  const int sizes[] = {32, 16};
  for (size_t i = 0; i < 2; ++i) {
    const DirectoryEntry& e = entries[i];
    SCOPED_TRACE("image " + std::to_string(i));
    EXPECT_EQ(e.width, sizes[i]);
    EXPECT_EQ(e.height, sizes[i]);
    EXPECT_EQ(e.colourCount, 16);
    EXPECT_EQ(e.field1, 1) << "planes";
    EXPECT_EQ(e.field2, 4) << "bits per pixel";
    EXPECT_EQ(e.image.bits, 4);
    int opaque = 0;
    for (int y = 0; y < e.image.height; ++y)
      for (int x = 0; x < e.image.width; ++x) {
        if (!e.image.IsTransparent(x, y)) {
          ++opaque;
          continue;
        }
        EXPECT_EQ(e.image.At(x, y), kBlack) << "transparent pixel would invert the screen";
      }
    // Limits the transparent part to little more than the corners: a 32-pixel image needs more
    // than 1024 * 9 / 10 = 921 opaque pixels, a 16-pixel one more than 230.
    EXPECT_GT(opaque, e.width * e.height * 9 / 10);
    EXPECT_TRUE(e.image.IsTransparent(0, 0)) << "corners are not rounded off";
    const std::set<int> used(e.image.index.begin(), e.image.index.end());
    EXPECT_GE(used.size(), 6u) << "too few colours for a picture";
  }

  const DirectoryEntry& medium = entries[2];
  EXPECT_EQ(medium.width, 48);
  EXPECT_EQ(medium.height, 48);
  EXPECT_EQ(medium.colourCount, 0);
  EXPECT_EQ(medium.field1, 1) << "planes";
  EXPECT_EQ(medium.field2, kFullColourBits) << "bits per pixel";
  // Stops here for a PNG, since it would have neither alpha values nor a mask for the loop below
  // to read.
  ASSERT_FALSE(medium.png);
  ASSERT_EQ(medium.image.bits, kFullColourBits);
  const int last = medium.width - 1;
  int partial = 0;
  for (int y = 0; y <= last; ++y)
    for (int x = 0; x <= last; ++x) {
      const int a = medium.image.AlphaAt(x, y);
      // The mask hides exactly the pixels that are fully transparent. A smoothed edge pixel with
      // an alpha of 1 to 254 must be left unmasked, so a program that uses the mask alone draws it
      // solid.
      EXPECT_EQ(medium.image.IsTransparent(x, y), a == 0)
          << "the mask differs from the alpha channel at " << x << ", " << y;
      partial += a > 0 && a < 255;
    }
  for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
    EXPECT_EQ(medium.image.AlphaAt(x, y), 0) << "corners are not rounded off";
  EXPECT_EQ(medium.image.AlphaAt(last / 2, last / 2), 255);
  EXPECT_EQ(medium.image.AlphaAt(last / 2, 0), 255) << "the edges are not opaque";
  EXPECT_GT(partial, 0) << "the rounded corners are not smoothed by the alpha channel";

  const DirectoryEntry& large = entries[3];
  EXPECT_EQ(large.width, 256);
  EXPECT_EQ(large.height, 256);
  EXPECT_EQ(large.field1, 1) << "planes";
  EXPECT_EQ(large.field2, kFullColourBits) << "bits per pixel";
  // Its size in the header was already compared with the directory by ReadIconFile. The picture
  // itself is not decoded here; the redrawing test compares its bytes.
  EXPECT_TRUE(large.png) << "the 256-pixel image is not stored as a PNG";
}

// The desktop icons: one PNG of each size a desktop's icon theme looks for, in full colour.
TEST(Icon, DesktopIconsArePngsOfTheirFoldersSizes) {
  for (int size : kThemeIconSizes) {
    SCOPED_TRACE(ThemeIconFile(size));
    Bytes bytes;
    // Both checks are fatal, so a missing or malformed icon ends the test, and the sizes after it
    // are not looked at. The trace above says which file it was.
    ASSERT_TRUE(ReadFile(ResourcePath(ThemeIconFile(size)), &bytes));
    Image image;
    ASSERT_TRUE(ReadPngHeader(bytes, 0, &image));
    EXPECT_EQ(image.width, size);
    EXPECT_EQ(image.height, size);
  }
}

// ---- Redrawing --------------------------------------------------------------------------

// The committed files are exactly what the generator draws.
TEST(Artwork, RegeneratingReproducesTheCommittedFiles) {
  std::error_code error;
  // The random number gives each run a folder of its own, so that tests running at the same time
  // do not overwrite each other's files.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path(error) /
      ("zelvo-artwork-test-" + std::to_string(std::random_device{}()));
  ASSERT_FALSE(error) << error.message();
  std::filesystem::remove_all(out, error);
  // Both paths are quoted because they may contain spaces, which the shell would otherwise take as
  // the end of an argument.
  const std::string command =
      std::string("\"") + ZELVO_ARTWORK_TOOL + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(out, error))
    if (entry.is_regular_file())
      written.insert(entry.path().lexically_relative(out).generic_string());
  EXPECT_FALSE(error) << error.message();
  // Comparing whole sets catches a file the tool no longer draws as well as one it draws that is
  // not listed.
  EXPECT_EQ(written, std::set<std::string>(kAllFiles.begin(), kAllFiles.end()));
  for (const std::string& name : kAllFiles) {
    Bytes drawn, committed;
    EXPECT_TRUE(ReadFile(out / name, &drawn));
    EXPECT_TRUE(ReadFile(ResourcePath(name), &committed));
    // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, which would print the bytes of both
    // files on a mismatch. Two failed reads would leave two equal empty vectors, so the reads are
    // checked on their own above.
    EXPECT_TRUE(drawn == committed) << name << " differs from the committed file";
  }
  // The checks in the loop are not fatal, so the folder is removed even when files differ. An
  // error here is not examined and does not fail the test.
  std::filesystem::remove_all(out, error);
}

}  // namespace
