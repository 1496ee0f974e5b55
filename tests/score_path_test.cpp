// Where records.dat goes, from the executable's path (UTF-8) as the system gives it.
#include "scores/score_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// `count` copies of one character.
std::string Times(const std::string& character, size_t count) {
  // The count is of characters, not bytes: Times(kChinese, 2) is six bytes long but two units. A
  // count of 0 gives an empty string.
  std::string s;
  for (size_t i = 0; i < count; ++i) s += character;
  return s;
}

const std::string kCyrillic = "\xD0\xAF";             // Я: two bytes, one unit
const std::string kChinese = "\xE6\xB8\xB8";          // 游: three bytes, one unit
const std::string kBeyondPlane = "\xF0\x9F\x8E\xB2";  // 🎲: four bytes, two units

// The byte length would not do as an answer: the mixed case is 1 + 4 + 2 + 3 = 10 bytes of UTF-8
// but 1 + 2 + 1 + 1 = 5 units.
TEST(ScorePath, UnitsAreCountedAsUtf16) {
  const struct {
    std::string text;
    size_t units;
  } cases[] = {
      {"", 0},
      {"C:\\records.dat", 14},
      {"C:\\" + kCyrillic + "\\", 5},
      {kChinese + kChinese, 2},
      {kBeyondPlane, 2},
      {"a" + kBeyondPlane + kCyrillic + kChinese, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PathUnits(c.text.c_str()), c.units);
  }
}

TEST(ScorePath, BesideTheExecutableOrNoFileAtAll) {
  // A directory of `units` UTF-16 units made of one character, its last one a backslash.
  auto directory = [](size_t units, const std::string& character = "d") {
    // "C:\" and the closing backslash take 4 units, and the copies share the rest. For 248 units
    // that is 244 copies of a one-unit character or 122 of kBeyondPlane. An odd number would round
    // down with kBeyondPlane, so its cases use even ones.
    const size_t each = character == kBeyondPlane ? 2 : 1;
    return "C:\\" + Times(character, (units - 4) / each) + "\\";
  };
  struct Case {
    const char* label;
    std::string module;
    // Tells BuildScorePath that the module path is incomplete. The last case sets it with a
    // directory of 10 units, where length alone would not refuse the path.
    bool cut;
    bool ok;
    std::string path;
  } const cases[] = {
      {"normal", "C:\\Games\\Zelvo\\zelvo.exe", false, true, "C:\\Games\\Zelvo\\records.dat"},
      {"drive root", "C:\\zelvo.exe", false, true, "C:\\records.dat"},
      {"last backslash only", "C:\\a.b\\c\\zelvo.exe", false, true, "C:\\a.b\\c\\records.dat"},
      {"no backslash", "zelvo.exe", false, true, "records.dat"},
      {"forward slashes are no cut", "C:/Games/zelvo.exe", false, true, "records.dat"},
      {"a folder in Cyrillic", "C:\\Users\\" + kCyrillic + "\\zelvo.exe", false, true,
       "C:\\Users\\" + kCyrillic + "\\records.dat"},
      {"directory plus records.dat fills 259 units and the NUL", directory(248) + "z.exe", false,
       true, directory(248) + "records.dat"},
      {"one unit too long", directory(249) + "z.exe", false, false, ""},
      {"259 units in Chinese: 700 bytes, not too long", directory(248, kChinese) + "z.exe", false,
       true, directory(248, kChinese) + "records.dat"},
      {"one unit too long in Chinese", directory(249, kChinese) + "z.exe", false, false, ""},
      {"characters of two units", directory(248, kBeyondPlane) + "z.exe", false, true,
       directory(248, kBeyondPlane) + "records.dat"},
      {"one unit too long by a character of two", directory(250, kBeyondPlane) + "z.exe", false,
       false, ""},
      {"259 units, not cut", directory(10) + std::string(249, 'x'), false, true,
       directory(10) + "records.dat"},
      {"cut by the system's buffer", directory(10) + std::string(250, 'x'), true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_LT(c.module.size(), kScorePathSize);
    char out[kScorePathSize];
    // No NUL is left in the buffer, so BuildScorePath has to end its output itself, on failure
    // too: the comparison below then wants an empty string.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(BuildScorePath(c.module.c_str(), c.cut, out), c.ok);
    EXPECT_EQ(std::string(out), c.path);
    if (c.ok) {
      // The longest accepted paths have 248 + 11 = 259 units, and the NUL makes 260.
      EXPECT_LE(PathUnits(out) + 1, kScorePathUnits);
    }
  }
}

}  // namespace
