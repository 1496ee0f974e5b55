// Reading the skin's picture files, and the names' code page, as the native program does.
#include "game/pictures.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/code_page.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes FileBytes(const std::string& name) {
  std::ifstream in(std::string(ZELVO_RESOURCE_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put16(Bytes& b, size_t at, unsigned v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(Bytes& b, size_t at, unsigned v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A 3 x 2 bitmap of 4 bits per pixel, stored bottom row first: palette entries 0 black, 1
// red, 2 green, 3 blue; top row 1 2 3, bottom row 3 0 1.
Bytes SmallBitmap() {
  const size_t palette = 14 + 40, pixels = palette + 16 * 4;
  Bytes b(pixels + 2 * 4, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, b.size());
  Put32(b, 10, pixels);
  Put32(b, 14, 40);
  Put32(b, 18, 3);
  Put32(b, 22, 2);
  Put16(b, 26, 1);
  Put16(b, 28, 4);
  const unsigned colours[4] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  for (int i = 0; i < 4; ++i) {
    b[palette + 4 * i] = colours[i] & 0xFF;
    b[palette + 4 * i + 1] = (colours[i] >> 8) & 0xFF;
    b[palette + 4 * i + 2] = (colours[i] >> 16) & 0xFF;
  }
  b[pixels] = 0x30;  // bottom row: 3 0 | 1
  b[pixels + 1] = 0x10;
  b[pixels + 4] = 0x12;  // top row: 1 2 | 3
  b[pixels + 5] = 0x30;
  return b;
}

TEST(Pictures, ASmallBitmapTopRowFirst) {
  const Bytes b = SmallBitmap();
  PictureLayout layout;
  ASSERT_TRUE(ReadPicture(b.data(), b.size(), &layout));
  EXPECT_EQ(layout.width, 3);
  EXPECT_EQ(layout.height, 2);
  EXPECT_FALSE(layout.hasMask);
  uint32_t pixels[6];
  DecodePicture(b.data(), layout, pixels, 3 * sizeof(uint32_t));
  const uint32_t want[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFF000000, 0xFFFF0000};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pixels[i], want[i]) << "pixel " << i;
}

TEST(Pictures, DamagedOrUnknownFilesAreRefused) {
  const Bytes good = SmallBitmap();
  struct Case {
    const char* what;
    size_t at;
    unsigned value;
    int width;  // 16 or 32 bits written
  } cases[] = {
      {"compressed", 14 + 16, 2, 32},
      {"3 bits per pixel", 28, 3, 16},
      {"no width", 18, 0, 32},
      {"wider than the file holds", 18, 4000, 32},
      {"pixels past the end", 10, 200, 32},
      {"more colours than the bits can index", 14 + 32, 17, 32},
  };
  for (const Case& c : cases) {
    Bytes b = good;
    if (c.width == 16)
      Put16(b, c.at, c.value);
    else
      Put32(b, c.at, c.value);
    PictureLayout layout;
    EXPECT_FALSE(ReadPicture(b.data(), b.size(), &layout)) << c.what;
  }
  PictureLayout layout;
  for (size_t cut = 0; cut < good.size(); cut += 7)
    EXPECT_FALSE(ReadPicture(good.data(), cut, &layout)) << "cut at " << cut;
}

TEST(Pictures, TheSkinsFilesHaveTheirSizes) {
  struct {
    const char* name;
    int width, height;
  } files[] = {
      {"background.bmp", 220, 260},    {"tiles.bmp", 200, 200},
      {"button_about.bmp", 29, 17},    {"button_close_hover.bmp", 17, 17},
      {"button_newgame.bmp", 45, 17},  {"button_results_hover.bmp", 40, 17},
      {"button_minimise.bmp", 17, 17}, {"zelvo.ico", 32, 32},
  };
  for (const auto& f : files) {
    const Bytes b = FileBytes(f.name);
    PictureLayout layout;
    ASSERT_TRUE(ReadPicture(b.data(), b.size(), &layout)) << f.name;
    EXPECT_EQ(layout.width, f.width) << f.name;
    EXPECT_EQ(layout.height, f.height) << f.name;
  }
}

// The arrows' hot spots are their tips; the masked pixels show the screen, the rest are
// opaque black or white.
TEST(Pictures, TheArrowPointersAndTheirHotSpots) {
  struct {
    const char* name;
    int hotX, hotY;
  } arrows[] = {{"arrow_down.cur", 5, 16},
                {"arrow_left.cur", 0, 5},
                {"arrow_up.cur", 5, 0},
                {"arrow_right.cur", 16, 5}};
  for (const auto& a : arrows) {
    const Bytes b = FileBytes(a.name);
    PictureLayout layout;
    ASSERT_TRUE(ReadPicture(b.data(), b.size(), &layout)) << a.name;
    EXPECT_EQ(layout.width, 32);
    EXPECT_EQ(layout.height, 32);
    EXPECT_TRUE(layout.hasMask);
    EXPECT_EQ(layout.hotX, a.hotX) << a.name;
    EXPECT_EQ(layout.hotY, a.hotY) << a.name;
    std::vector<uint32_t> pixels(32 * 32);
    DecodePicture(b.data(), layout, pixels.data(), 32 * sizeof(uint32_t));
    int clear = 0, black = 0, white = 0;
    for (uint32_t p : pixels) {
      clear += p == 0;
      black += p == 0xFF000000;
      white += p == 0xFFFFFFFF;
    }
    EXPECT_EQ(clear + black + white, 32 * 32) << a.name;
    EXPECT_GT(black, 0) << a.name;
    EXPECT_GT(white, 0) << a.name;
    // The tip is drawn.
    EXPECT_NE(pixels[a.hotY * 32 + a.hotX], 0u) << a.name;
  }
}

TEST(CodePage, NamesBothWays) {
  struct {
    const char* bytes;  // Windows-1252
    const char* utf8;
  } cases[] = {
      {"Quorvane", "Quorvane"},
      {"Ren\xE9", "Ren\xC3\xA9"},
      {"\x80 5", "\xE2\x82\xAC 5"},
      {"\x9F", "\xC5\xB8"},
      {"a b", "a b"},
  };
  for (const auto& c : cases) {
    char utf8[64];
    Utf8FromCodePage(c.bytes, std::strlen(c.bytes), utf8, sizeof utf8);
    EXPECT_STREQ(utf8, c.utf8);
    char bytes[30];
    EXPECT_EQ(CodePageFromUtf8(c.utf8, bytes, 29), std::strlen(c.bytes));
    EXPECT_STREQ(bytes, c.bytes);
  }
}

// Every byte of a name but the code page's five undefined ones comes back from its UTF-8.
TEST(CodePage, EveryDefinedByteComesBack) {
  const unsigned char undefined[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
  for (int b = 1; b < 256; ++b) {
    if (std::find(std::begin(undefined), std::end(undefined), b) != std::end(undefined)) continue;
    const char byte = static_cast<char>(b);
    char utf8[4], back[2];
    Utf8FromCodePage(&byte, 1, utf8, sizeof utf8);
    ASSERT_EQ(CodePageFromUtf8(utf8, back, 1), 1u) << "byte " << b;
    EXPECT_EQ(static_cast<unsigned char>(back[0]), b) << "byte " << b;
  }
}

// Each byte reads as the system's own converter reads Windows-1252 (the C library's iconv),
// and a byte it has no character for as U+FFFD.
TEST(CodePage, EveryByteIsTheCharacterTheSystemsConverterGives) {
  iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "no Windows-1252 in this C library";
  for (int b = 1; b < 256; ++b) {
    char byte = static_cast<char>(b);
    char want[8] = {};
    char* in = &byte;
    char* out = want;
    size_t inLeft = 1, outLeft = sizeof want - 1;
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
      std::strcpy(want, "\xEF\xBF\xBD");
    char utf8[4];
    Utf8FromCodePage(&byte, 1, utf8, sizeof utf8);
    EXPECT_STREQ(utf8, want) << "byte " << b;
  }
  iconv_close(converter);
}

TEST(CodePage, WhatTheCodePageLacks) {
  char utf8[16];
  // A byte the code page leaves undefined.
  Utf8FromCodePage("\x81", 1, utf8, sizeof utf8);
  EXPECT_STREQ(utf8, "\xEF\xBF\xBD");
  struct {
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"\xE4\xB8\xAD\xE6\x96\x87", "??"},  // two Chinese characters
      {"\xD0\x98\xD0\xB2", "??"},          // Cyrillic
      {"\xF0\x9F\x99\x82!", "?!"},         // beyond the Basic Multilingual Plane
      {"\xC3(", "?("},                     // malformed
      {"\xC0\xAF", "??"},                  // overlong
  };
  for (const auto& c : cases) {
    char bytes[30];
    CodePageFromUtf8(c.utf8, bytes, 29);
    EXPECT_STREQ(bytes, c.bytes) << c.utf8;
  }
}

// A letter the code page lacks but Windows maps to a near one (its best fit for the code
// page) is saved as that letter; one with no near letter is "?". (This file is UTF-8.)
TEST(CodePage, NearLettersAsWindowsMapsThem) {
  struct {
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"Łukasz Żuk", "Lukasz Zuk"},
      {"łódź", "l\xF3" "dz"},  // ó is the code page's own
      {"Erdős Ő", "Erdos O"},
      {"Kārlis Ā", "Karlis A"},
      {"Đorđe", "\xD0orde"},
      {"Şahin Ğ ı İ", "Sahin G i I"},
      {"Dvořák Šťastný", "Dvor\xE1k \x8Atastn\xFD"},
      {"Ǔ ǘ ǎ", "U \xFC a"},
      {"ＡＢＣ１２！", "ABC12!"},  // the full-width forms
      {"ĳ ŋ ſ", "? ? ?"},
  };
  for (const auto& c : cases) {
    char bytes[30];
    CodePageFromUtf8(c.utf8, bytes, 29);
    EXPECT_STREQ(bytes, c.bytes) << c.utf8;
  }
}

TEST(CodePage, ANameIsCutAtItsLength) {
  const std::string forty(40, 'x');
  char bytes[30];
  EXPECT_EQ(CodePageFromUtf8(forty.c_str(), bytes, 29), 29u);
  EXPECT_EQ(std::string(bytes), std::string(29, 'x'));
  // The UTF-8 buffer's room bounds the text, whole characters only.
  char small[4];
  Utf8FromCodePage("\xE9\xE9", 2, small, sizeof small);
  EXPECT_STREQ(small, "\xC3\xA9");
}

}  // namespace
