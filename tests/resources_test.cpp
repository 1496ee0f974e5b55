// Checks the committed artwork in resources/: every file is a well-formed
// Windows bitmap, icon or cursor of the size and colour depth the game's
// resource script expects, the pictures have the layout the game draws them
// with, and redrawing them with zelvo-artwork gives the same bytes.
//
// The files are read with a small reader of our own, independent of the
// code that writes them.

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
#include <stdexcept>
#include <string>
#include <vector>

#ifndef ZELVO_RESOURCE_DIR
#error "ZELVO_RESOURCE_DIR must name the resources directory"
#endif
#ifndef ZELVO_ARTWORK_TOOL
#error "ZELVO_ARTWORK_TOOL must name the zelvo-artwork executable"
#endif

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes resource(const std::string& name) { return read_file(fs::path(ZELVO_RESOURCE_DIR) / name); }

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

std::uint32_t u16(const Bytes& b, std::size_t at) {
  require(at + 2 <= b.size(), "read past the end of the file");
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}

std::uint32_t u32(const Bytes& b, std::size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

std::int32_t s32(const Bytes& b, std::size_t at) { return std::int32_t(u32(b, at)); }

struct Colour {
  int r, g, b;
  bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Colour& o) const { return !(*this == o); }
  bool operator<(const Colour& o) const {
    return r != o.r ? r < o.r : (g != o.g ? g < o.g : b < o.b);
  }
  double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

const Colour kWhite{255, 255, 255};
const Colour kBlack{0, 0, 0};

bool yellow(const Colour& c) { return c.r >= 220 && c.g >= 180 && c.b <= 120; }

struct Image {
  int width = 0, height = 0, bits = 0;
  std::vector<Colour> palette;
  std::vector<int> index;         // palette index of each pixel, top row first
  std::vector<bool> transparent;  // icons and cursors: the AND mask

  Colour at(int x, int y) const { return palette[std::size_t(index[std::size_t(y * width + x)])]; }
  bool clear(int x, int y) const { return transparent[std::size_t(y * width + x)]; }
};

std::size_t stride(int width, int bits) { return std::size_t((width * bits + 31) / 32) * 4; }

// Unpacks bottom-up rows of `bits`-bit pixels, insisting that padding is zero.
std::vector<int> unpack(const Bytes& b, std::size_t at, int width, int height, int bits) {
  const std::size_t row_bytes = stride(width, bits);
  require(at + row_bytes * std::size_t(height) <= b.size(), "pixel data runs past the end");
  std::vector<int> out(std::size_t(width * height));
  for (int y = 0; y < height; ++y) {
    const std::size_t row = at + row_bytes * std::size_t(height - 1 - y);
    for (std::size_t bit = 0; bit < row_bytes * 8; bit += std::size_t(bits)) {
      const int value = (b[row + bit / 8] >> (8 - bits - int(bit % 8))) & ((1 << bits) - 1);
      if (bit / std::size_t(bits) < std::size_t(width))
        out[std::size_t(y * width) + bit / std::size_t(bits)] = value;
      else
        require(value == 0, "row padding is not zero");
    }
  }
  return out;
}

// Reads a BITMAPINFOHEADER, its palette and its colour bitmap at `at`;
// `rows` is the number of rows of colour pixels (icons store twice that as
// the height, counting the mask). Returns the offset just past the bitmap.
std::size_t read_dib(const Bytes& b, std::size_t at, int height_factor, Image& image) {
  require(u32(b, at) == 40, "header is not a BITMAPINFOHEADER");
  const std::int32_t width = s32(b, at + 4), height = s32(b, at + 8);
  require(width > 0 && height > 0, "bitmap is not bottom-up with a positive size");
  require(height % height_factor == 0, "icon height is not doubled");
  require(u16(b, at + 12) == 1, "planes is not 1");
  image.bits = int(u16(b, at + 14));
  require(image.bits == 1 || image.bits == 4 || image.bits == 8, "unexpected bit depth");
  require(u32(b, at + 16) == 0, "bitmap is compressed");
  const std::uint32_t used = u32(b, at + 32);
  const std::uint32_t colours = used != 0 ? used : (1u << image.bits);
  require(colours <= (1u << image.bits), "palette larger than the bit depth allows");
  image.width = width;
  image.height = height / height_factor;
  std::size_t p = at + 40;
  for (std::uint32_t i = 0; i < colours; ++i, p += 4) {
    require(p + 4 <= b.size() && b[p + 3] == 0, "bad palette entry");
    image.palette.push_back({b[p + 2], b[p + 1], b[p]});
  }
  image.index = unpack(b, p, image.width, image.height, image.bits);
  for (int v : image.index) require(v < int(colours), "pixel refers past the palette");
  return p + stride(image.width, image.bits) * std::size_t(image.height);
}

Image read_bmp(const Bytes& b) {
  require(b.size() >= 54 && b[0] == 'B' && b[1] == 'M', "not a BMP file");
  require(u32(b, 2) == b.size(), "bfSize is not the file size");
  require(u32(b, 6) == 0, "reserved header words are not zero");
  Image image;
  const std::size_t end = read_dib(b, 14, 1, image);
  require(u32(b, 10) == 14 + 40 + 4 * image.palette.size(),
          "bfOffBits does not point past the palette");
  const std::uint32_t size_image = u32(b, 14 + 20);
  require(size_image == end - u32(b, 10), "biSizeImage is not the size of the pixel data");
  require(end == b.size(), "bytes after the pixel data");
  return image;
}

struct DirectoryEntry {
  int width, height, colour_count, field1, field2;  // field1/2: planes and bits, or the hot spot
  Image image;
};

// Reads an .ico (type 1) or .cur (type 2) file and every image in it.
std::vector<DirectoryEntry> read_icon_file(const Bytes& b, unsigned type) {
  require(u16(b, 0) == 0 && u16(b, 2) == type, "not an icon or cursor of the expected type");
  const unsigned count = u16(b, 4);
  std::vector<DirectoryEntry> entries;
  std::size_t expected_offset = 6 + 16 * std::size_t(count);
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t e = 6 + 16 * std::size_t(i);
    require(e + 16 <= b.size(), "directory runs past the end");
    DirectoryEntry entry{b[e] == 0 ? 256 : b[e],
                         b[e + 1] == 0 ? 256 : b[e + 1],
                         b[e + 2],
                         int(u16(b, e + 4)),
                         int(u16(b, e + 6)),
                         {}};
    require(b[e + 3] == 0, "directory entry reserved byte is not zero");
    const std::uint32_t bytes = u32(b, e + 8), offset = u32(b, e + 12);
    require(offset == expected_offset, "images are not stored one after another");
    require(std::size_t(offset) + bytes <= b.size(), "image runs past the end");
    const std::size_t colour_end = read_dib(b, offset, 2, entry.image);
    const Image& im = entry.image;
    require(im.width == entry.width && im.height == entry.height,
            "directory size differs from the image");
    require(im.palette.size() == (1u << im.bits), "icon palette is not full");
    const std::size_t mask_bytes = stride(im.width, 1) * std::size_t(im.height);
    require(colour_end + mask_bytes == offset + bytes,
            "dwBytesInRes is not colour bitmap plus mask");
    const std::uint32_t size_image = u32(b, offset + 20);
    require(size_image == 0 ||
                size_image == colour_end - (offset + 40 + 4 * im.palette.size()) + mask_bytes,
            "biSizeImage is not colour bitmap plus mask");
    for (int v : unpack(b, colour_end, im.width, im.height, 1))
      entry.image.transparent.push_back(v != 0);
    expected_offset = offset + bytes;
    entries.push_back(entry);
  }
  require(expected_offset == b.size(), "bytes after the last image");
  return entries;
}

// Every resource file the game's resource script compiles in.
const std::vector<std::string> kAllFiles = {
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

// ---------------------------------------------------------------------------
// Bitmaps: format, size, depth and palette.

struct BitmapCase {
  const char* file;
  int width, height, bits, colours;
};

void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.file; }

class BitmapFormat : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapFormat, HasTheSizeDepthAndPaletteTheGameExpects) {
  const BitmapCase& c = GetParam();
  const Image image = read_bmp(resource(c.file));
  EXPECT_EQ(image.width, c.width);
  EXPECT_EQ(image.height, c.height);
  EXPECT_EQ(image.bits, c.bits);
  EXPECT_EQ(int(image.palette.size()), c.colours);
}

INSTANTIATE_TEST_SUITE_P(Resources, BitmapFormat,
                         testing::Values(BitmapCase{"background.bmp", 220, 260, 8, 210},
                                         BitmapCase{"tiles.bmp", 200, 200, 4, 16},
                                         BitmapCase{"button_about.bmp", 29, 17, 4, 16},
                                         BitmapCase{"button_about_hover.bmp", 29, 17, 4, 16},
                                         BitmapCase{"button_close.bmp", 17, 17, 4, 16},
                                         BitmapCase{"button_close_hover.bmp", 17, 17, 4, 16},
                                         BitmapCase{"button_minimise.bmp", 17, 17, 4, 16},
                                         BitmapCase{"button_minimise_hover.bmp", 17, 17, 4, 16},
                                         BitmapCase{"button_newgame.bmp", 45, 17, 4, 16},
                                         BitmapCase{"button_newgame_hover.bmp", 45, 17, 4, 16},
                                         BitmapCase{"button_results.bmp", 40, 17, 4, 16},
                                         BitmapCase{"button_results_hover.bmp", 40, 17, 4, 16}),
                         [](const testing::TestParamInfo<BitmapCase>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           return name;
                         });

TEST(Background, SpendsItsPaletteOnDistinctColours) {
  const Image bg = read_bmp(resource("background.bmp"));
  const std::set<Colour> distinct(bg.palette.begin(), bg.palette.end());
  EXPECT_EQ(distinct.size(), bg.palette.size());
  std::set<int> used(bg.index.begin(), bg.index.end());
  EXPECT_EQ(used.size(), bg.palette.size()) << "palette entries that no pixel uses";
}

TEST(Background, FrameIsLitFromTheTopLeft) {
  const Image bg = read_bmp(resource("background.bmp"));
  // The outer bevel, one pixel in from the window edge, away from the corners.
  for (int x = 20; x < 200; ++x)
    EXPECT_GT(bg.at(x, 1).luminance(), bg.at(x, 258).luminance()) << "x " << x;
  for (int y = 20; y < 240; ++y)
    EXPECT_GT(bg.at(1, y).luminance(), bg.at(218, y).luminance()) << "y " << y;
  // The opening is sunken: its rim is dark above and left, light below and right.
  EXPECT_LT(bg.at(110, 9).luminance(), bg.at(110, 251).luminance());
  EXPECT_LT(bg.at(8, 150).luminance(), bg.at(211, 150).luminance());
}

// ---------------------------------------------------------------------------
// Buttons: the highlighted image differs from the normal one only in the
// colour of its label; both sit on the bar drawn in the background.

enum class Mark { Text, Cross, Bar };

struct ButtonCase {
  const char* name;
  int x;  // where the game draws it, at y = 11
  Mark mark;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class Button : public testing::TestWithParam<ButtonCase> {};

TEST_P(Button, HoverImageOnlyTurnsTheWhiteLabelYellow) {
  const std::string name = GetParam().name;
  const Image normal = read_bmp(resource(name + ".bmp"));
  const Image hover = read_bmp(resource(name + "_hover.bmp"));
  ASSERT_EQ(normal.width, hover.width);
  ASSERT_EQ(normal.height, hover.height);
  int label = 0;
  for (int y = 0; y < normal.height; ++y) {
    for (int x = 0; x < normal.width; ++x) {
      const Colour n = normal.at(x, y), h = hover.at(x, y);
      EXPECT_FALSE(yellow(n)) << "yellow in the normal image at " << x << "," << y;
      EXPECT_NE(h, kWhite) << "white in the hover image at " << x << "," << y;
      if (n == h) continue;
      ++label;
      EXPECT_EQ(n, kWhite) << "normal label pixel at " << x << "," << y;
      EXPECT_TRUE(yellow(h)) << "hover label pixel at " << x << "," << y;
    }
  }
  EXPECT_GE(label, 12) << "too few label pixels to read";
}

TEST_P(Button, LabelSitsInsideTheBevelledFace) {
  const ButtonCase& c = GetParam();
  const Image im = read_bmp(resource(std::string(c.name) + ".bmp"));
  const int w = im.width, h = im.height;
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (im.at(x, y) == kWhite) {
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
  EXPECT_GT(im.at(w / 2, 1).luminance(), im.at(w / 2, h - 2).luminance());
  EXPECT_GT(im.at(1, h / 2).luminance(), im.at(w - 2, h / 2).luminance());
  const double centre_x = (left + right) / 2.0, centre_y = (top + bottom) / 2.0;
  switch (c.mark) {
    case Mark::Text:  // a word across most of the face, centred
      EXPECT_GE(right - left + 1, w / 2);
      EXPECT_NEAR(centre_x, (w - 1) / 2.0, 1.0);
      break;
    case Mark::Cross:  // centred, unchanged by mirroring in its diagonal or a quarter turn
      EXPECT_NEAR(centre_x, (w - 1) / 2.0, 1.0);
      EXPECT_NEAR(centre_y, (h - 1) / 2.0, 1.0);
      for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
          const bool set = im.at(x, y) == kWhite;
          EXPECT_EQ(set, im.at(left + (y - top), top + (x - left)) == kWhite) << x << "," << y;
          EXPECT_EQ(set, im.at(right - (y - top), top + (x - left)) == kWhite) << x << "," << y;
        }
      break;
    case Mark::Bar:  // a solid bar, low on the face
      EXPECT_GE(top, h / 2);
      EXPECT_GE(right - left + 1, 3 * (bottom - top + 1));
      for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) EXPECT_EQ(im.at(x, y), kWhite) << x << "," << y;
      break;
  }
}

TEST_P(Button, CornersBlendIntoTheBarBehind) {
  const ButtonCase& c = GetParam();
  const Image bg = read_bmp(resource("background.bmp"));
  const Image im = read_bmp(resource(std::string(c.name) + ".bmp"));
  const int w = im.width, h = im.height;
  for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    EXPECT_EQ(im.at(x, y), bg.at(c.x + x, 11 + y)) << "corner " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Resources, Button,
                         testing::Values(ButtonCase{"button_newgame", 11, Mark::Text},
                                         ButtonCase{"button_results", 58, Mark::Text},
                                         ButtonCase{"button_about", 100, Mark::Text},
                                         ButtonCase{"button_minimise", 173, Mark::Bar},
                                         ButtonCase{"button_close", 192, Mark::Cross}),
                         [](const testing::TestParamInfo<ButtonCase>& info) {
                           return std::string(info.param.name).substr(7);
                         });

// ---------------------------------------------------------------------------
// The tile sheet: tiles 1..15 in solved order, four to a row, 50 x 50 each,
// and an empty well in the last square.

class TileSheet : public testing::Test {
 protected:
  static void SetUpTestSuite() { sheet_ = new Image(read_bmp(resource("tiles.bmp"))); }
  static void TearDownTestSuite() {
    delete sheet_;
    sheet_ = nullptr;
  }
  static const Image& sheet() { return *sheet_; }

  // The colour covering most of square k (0..15).
  static Colour dominant(int k) {
    std::map<Colour, int> count;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) ++count[sheet().at(50 * (k % 4) + x, 50 * (k / 4) + y)];
    return std::max_element(count.begin(), count.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
  }

  struct Box {
    int left = 50, right = -1, top = 50, bottom = -1, pixels = 0;
  };

  // Bounding box of the number: pixels far darker than the tile's face.
  static Box ink(int k) {
    const double face = dominant(k).luminance();
    Box box;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x)
        if (sheet().at(50 * (k % 4) + x, 50 * (k / 4) + y).luminance() < face * 0.6 && x > 4 &&
            x < 45 && y > 4 && y < 45) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
          ++box.pixels;
        }
    return box;
  }

 private:
  static Image* sheet_;
};

Image* TileSheet::sheet_ = nullptr;

TEST_F(TileSheet, EverySquareIsDifferent) {
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b) {
      int differing = 0;
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
          differing += sheet().at(50 * (a % 4) + x, 50 * (a / 4) + y) !=
                       sheet().at(50 * (b % 4) + x, 50 * (b / 4) + y);
      EXPECT_GT(differing, 40) << "squares " << a << " and " << b;
    }
}

TEST_F(TileSheet, TileEdgesLieOnTheFiftyPixelGrid) {
  const Colour groove = sheet().at(0, 25);
  for (int k = 0; k < 16; ++k) {
    const int ox = 50 * (k % 4), oy = 50 * (k / 4);
    for (int t = 8; t < 42; ++t) {
      // The outermost ring of every square is the groove between tiles ...
      EXPECT_EQ(sheet().at(ox + t, oy), groove) << "square " << k;
      EXPECT_EQ(sheet().at(ox + t, oy + 49), groove) << "square " << k;
      EXPECT_EQ(sheet().at(ox, oy + t), groove) << "square " << k;
      EXPECT_EQ(sheet().at(ox + 49, oy + t), groove) << "square " << k;
      // ... and a tile's face begins right inside it.
      if (k == 15) continue;
      EXPECT_NE(sheet().at(ox + t, oy + 1), groove) << "square " << k;
      EXPECT_NE(sheet().at(ox + 1, oy + t), groove) << "square " << k;
      EXPECT_NE(sheet().at(ox + t, oy + 48), groove) << "square " << k;
      EXPECT_NE(sheet().at(ox + 48, oy + t), groove) << "square " << k;
    }
  }
}

TEST_F(TileSheet, TilesShareOneFaceLitFromTheTopLeft) {
  const Colour face = dominant(0);
  for (int k = 0; k < 15; ++k) {
    const int ox = 50 * (k % 4), oy = 50 * (k / 4);
    EXPECT_EQ(dominant(k), face) << "tile " << k + 1;
    EXPECT_GT(sheet().at(ox + 25, oy + 2).luminance(), sheet().at(ox + 25, oy + 47).luminance())
        << "tile " << k + 1;
    EXPECT_GT(sheet().at(ox + 2, oy + 25).luminance(), sheet().at(ox + 47, oy + 25).luminance())
        << "tile " << k + 1;
  }
}

TEST_F(TileSheet, NumbersAreLargeAndCentred) {
  for (int k = 0; k < 15; ++k) {
    const Box box = ink(k);
    const int height = box.bottom - box.top + 1, width = box.right - box.left + 1;
    SCOPED_TRACE("tile " + std::to_string(k + 1));
    ASSERT_GT(box.pixels, 0);
    EXPECT_GE(height, 22);
    EXPECT_LE(height, 28);
    EXPECT_LE(width, 38) << "the number leaves too little margin";
    EXPECT_GE(width, k + 1 >= 10 ? 26 : 8);
    EXPECT_GE(box.pixels, height * 4) << "strokes too thin";
    EXPECT_NEAR((box.left + box.right) / 2.0, 24.5, 1.5);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 24.5, 1.5);
  }
}

TEST_F(TileSheet, LastSquareIsAnEmptyWell) {
  const Colour face = dominant(0);
  std::set<Colour> colours;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      const Colour c = sheet().at(150 + x, 150 + y);
      colours.insert(c);
      EXPECT_NE(c, face) << x << "," << y;
    }
  EXPECT_LE(colours.size(), 4u) << "the well should be plain";
  EXPECT_LT(dominant(15).luminance(), face.luminance() / 2);
  // Sunken: shaded at the top left, catching light at the bottom right.
  EXPECT_LT(sheet().at(175, 152).luminance(), sheet().at(175, 197).luminance());
}

// ---------------------------------------------------------------------------
// Cursors: monochrome 32 x 32 arrows whose hot spot is the arrow's tip.

struct CursorCase {
  const char* file;
  int hot_x, hot_y;
  int dx, dy;  // the direction the arrow points
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.file; }

class Cursor : public testing::TestWithParam<CursorCase> {};

// The cursor's shape turned so that it points up: 'B' black, 'W' white.
std::map<std::pair<int, int>, char> pointing_up(const CursorCase& c, const Image& im) {
  std::map<std::pair<int, int>, char> shape;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) {
      if (im.clear(x, y)) continue;
      // Coordinates along the arrow (forward = towards the tip) and across it.
      const int forward = (x - c.hot_x) * c.dx + (y - c.hot_y) * c.dy;
      const int across = (x - c.hot_x) * -c.dy + (y - c.hot_y) * c.dx;
      shape[{across, -forward}] = im.at(x, y) == kWhite ? 'W' : 'B';
    }
  return shape;
}

TEST_P(Cursor, IsAMonochromeArrowWithItsTipAtTheHotSpot) {
  const CursorCase& c = GetParam();
  const std::vector<DirectoryEntry> entries = read_icon_file(resource(c.file), 2);
  ASSERT_EQ(entries.size(), 1u);
  const DirectoryEntry& e = entries[0];
  EXPECT_EQ(e.width, 32);
  EXPECT_EQ(e.height, 32);
  EXPECT_EQ(e.field1, c.hot_x);
  EXPECT_EQ(e.field2, c.hot_y);
  const Image& im = e.image;
  ASSERT_EQ(im.bits, 1);
  ASSERT_EQ(im.palette.size(), 2u);
  EXPECT_EQ(im.palette[0], kBlack);
  EXPECT_EQ(im.palette[1], kWhite);

  EXPECT_FALSE(im.clear(c.hot_x, c.hot_y)) << "the hot spot is not on the arrow";
  int black = 0, white = 0;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) {
      if (im.clear(x, y)) {
        EXPECT_EQ(im.at(x, y), kBlack) << "screen-inverting pixel at " << x << "," << y;
        continue;
      }
      (im.at(x, y) == kWhite ? white : black)++;
      EXPECT_LE((x - c.hot_x) * c.dx + (y - c.hot_y) * c.dy, 0)
          << "ink beyond the tip at " << x << "," << y;
    }
  EXPECT_GT(white, 20) << "no white body";
  EXPECT_GT(black, 20) << "no black outline";

  // Mirror-symmetric about its own axis.
  const auto shape = pointing_up(c, im);
  for (const auto& [at, colour] : shape) {
    const auto mirror = shape.find({-at.first, at.second});
    ASSERT_NE(mirror, shape.end()) << "asymmetric at " << at.first << "," << at.second;
    EXPECT_EQ(mirror->second, colour);
  }
}

TEST_P(Cursor, IsTheUpArrowTurned) {
  const CursorCase up{"arrow_up.cur", 5, 0, 0, -1};
  const auto reference = pointing_up(up, read_icon_file(resource(up.file), 2)[0].image);
  const CursorCase& c = GetParam();
  EXPECT_EQ(pointing_up(c, read_icon_file(resource(c.file), 2)[0].image), reference);
}

INSTANTIATE_TEST_SUITE_P(Resources, Cursor,
                         testing::Values(CursorCase{"arrow_up.cur", 5, 0, 0, -1},
                                         CursorCase{"arrow_down.cur", 5, 16, 0, 1},
                                         CursorCase{"arrow_left.cur", 0, 5, -1, 0},
                                         CursorCase{"arrow_right.cur", 16, 5, 1, 0}),
                         [](const testing::TestParamInfo<CursorCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(6, name.find('.') - 6);
                         });

// ---------------------------------------------------------------------------
// The program icon.

TEST(Icon, HoldsA32And16PixelImageIn16Colours) {
  const std::vector<DirectoryEntry> entries = read_icon_file(resource("zelvo.ico"), 1);
  ASSERT_EQ(entries.size(), 2u);
  const int sizes[] = {32, 16};
  for (std::size_t i = 0; i < 2; ++i) {
    const DirectoryEntry& e = entries[i];
    SCOPED_TRACE("image " + std::to_string(i));
    EXPECT_EQ(e.width, sizes[i]);
    EXPECT_EQ(e.height, sizes[i]);
    EXPECT_EQ(e.colour_count, 16);
    EXPECT_EQ(e.field1, 1) << "planes";
    EXPECT_EQ(e.field2, 4) << "bits per pixel";
    EXPECT_EQ(e.image.bits, 4);
    int opaque = 0;
    for (int y = 0; y < e.image.height; ++y)
      for (int x = 0; x < e.image.width; ++x) {
        if (!e.image.clear(x, y)) {
          ++opaque;
          continue;
        }
        EXPECT_EQ(e.image.at(x, y), kBlack) << "transparent pixel would invert the screen";
      }
    EXPECT_GT(opaque, e.width * e.height * 9 / 10);
    EXPECT_TRUE(e.image.clear(0, 0)) << "corners are not rounded off";
    const std::set<int> used(e.image.index.begin(), e.image.index.end());
    EXPECT_GE(used.size(), 6u) << "too few colours for a picture";
  }
}

// ---------------------------------------------------------------------------
// The committed files are exactly what the generator draws.

TEST(Artwork, RegeneratingReproducesTheCommittedFiles) {
  const fs::path out =
      fs::temp_directory_path() / ("zelvo-artwork-test-" + std::to_string(std::random_device{}()));
  fs::remove_all(out);
  const std::string command =
      std::string("\"") + ZELVO_ARTWORK_TOOL + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(out))
    written.insert(entry.path().filename().string());
  EXPECT_EQ(written, std::set<std::string>(kAllFiles.begin(), kAllFiles.end()));
  for (const std::string& name : kAllFiles) {
    EXPECT_TRUE(read_file(out / name) == resource(name))
        << name << " differs from the committed file";
  }
  fs::remove_all(out);
}

}  // namespace
