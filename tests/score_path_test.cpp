// Where records.dat goes, from the executable's path as GetModuleFileNameA returns it.
#include "scores/score_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

TEST(ScorePath, BesideTheExecutableOrNoFileAtAll) {
  // A directory of `length` characters, its last one a backslash.
  auto directory = [](size_t length) { return "C:\\" + std::string(length - 4, 'd') + "\\"; };
  struct Case {
    const char* label;
    std::string module;  // the buffer's text
    unsigned returned;   // GetModuleFileNameA's count
    bool ok;
    std::string path;
  } const cases[] = {
      {"normal", "C:\\Games\\Zelvo\\zelvo.exe", 24, true, "C:\\Games\\Zelvo\\records.dat"},
      {"drive root", "C:\\zelvo.exe", 11, true, "C:\\records.dat"},
      {"last backslash only", "C:\\a.b\\c\\zelvo.exe", 17, true, "C:\\a.b\\c\\records.dat"},
      {"no backslash", "zelvo.exe", 9, true, "records.dat"},
      {"forward slashes are no cut", "C:/Games/zelvo.exe", 18, true, "records.dat"},
      {"only the returned count is read", "C:\\a\\z.exe\\more", 10, true, "C:\\a\\records.dat"},
      {"directory plus records.dat fills 259 and the NUL", directory(248) + "z.exe", 253, true,
       directory(248) + "records.dat"},
      {"one byte too long", directory(249) + "z.exe", 254, false, ""},
      {"259 characters, not cut", directory(10) + std::string(249, 'x'), 259, true,
       directory(10) + "records.dat"},
      {"cut by the buffer, NUL in its last byte", directory(10) + std::string(249, 'x'), 260,
       false, ""},
      {"cut by the buffer, no NUL", directory(10) + std::string(250, 'x'), 260, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    char module[kScorePathSize] = {};
    std::memcpy(module, c.module.data(), std::min<size_t>(c.module.size(), sizeof module));
    char out[kScorePathSize];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(BuildScorePath(module, c.returned, out), c.ok);
    EXPECT_EQ(std::string(out), c.path);
  }
}

}  // namespace
