// The texts of the best-times dialog: names and times, one line per entry.
#include "game/results_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "scores/score_table.h"

namespace {

// BuildResultsTexts turns a ScoreTable into two parallel texts, where line n of the names belongs
// to line n of the times. Each test changes the table's records directly, builds both texts and
// compares them whole, so an extra, missing or shifted line fails too.
TEST(ResultsTexts, TheDefaultTable) {
  ScoreTable table;
  char names[kResultsTextSize], times[kResultsTextSize];
  BuildResultsTexts(table, names, times);
  std::string wantNames;
  for (int i = 0; i < 10; ++i) wantNames += "Quorvane\n";
  EXPECT_EQ(std::string(names), wantNames);
  EXPECT_STREQ(times, "1000\n2000\n3000\n4000\n5000\n6000\n7000\n8000\n9000\n10000\n");
}

TEST(ResultsTexts, ADamagedNameShowsItsFirst31CharactersAndTheLongestTimesFit) {
  ScoreTable table;
  std::memset(table.records[3].name, 'x', kScoreNameSize);  // no NUL anywhere in the field
  // INT32_MIN has the longest decimal form: 11 characters and a line feed, so ten lines and the
  // NUL need 121 bytes of kResultsTextSize.
  for (ScoreRecord& r : table.records) r.seconds = INT32_MIN;
  char names[kResultsTextSize], times[kResultsTextSize];
  BuildResultsTexts(table, names, times);

  std::string want;
  for (int i = 0; i < 10; ++i) want += (i == 3 ? std::string(31, 'x') : "Quorvane") + "\n";
  EXPECT_EQ(std::string(names), want);
  std::string wantTimes;
  for (int i = 0; i < 10; ++i) wantTimes += "-2147483648\n";
  EXPECT_EQ(std::string(times), wantTimes);
}

// Replacement is byte for byte, so "\r\n" gives two spaces. A line feed left in would split one
// name over two lines and shift those below it against their times.
TEST(ResultsTexts, ControlBytesOfANameReadAsSpacesAndEverythingElseAsItIs) {
  struct {
    const char* what;
    std::string name, shown;
  } cases[] = {
      {"a shortcut mark", "Tom & Jerry", "Tom & Jerry"},
      {"29 characters with spaces", "Anna Maria Lopez Fernandez Ro",
       "Anna Maria Lopez Fernandez Ro"},
      {"a line feed", "Ann\nBo", "Ann Bo"},
      {"a carriage return", "Cy\rDi", "Cy Di"},
      {"a line end alone", "\r\n", "  "},
      {"a tab, an escape and a delete",
       "a\tb\x1B"
       "c\x7F",
       "a b c "},
      {"characters above 127 stay", "Ren\xE9\xA0\x80", "Ren\xE9\xA0\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreTable table;
    // The copy below brings no NUL, so without this "Ann\nBo" would keep the default name's tail
    // and show as "Ann Bone".
    std::memset(table.records[4].name, 0, kScoreNameSize);
    std::memcpy(table.records[4].name, c.name.data(), c.name.size());
    // The spaces belong in the text only; the stored name must keep its bytes.
    const ScoreTable before = table;
    char names[kResultsTextSize], times[kResultsTextSize];
    BuildResultsTexts(table, names, times);
    std::string want;
    for (int i = 0; i < 10; ++i) want += (i == 4 ? c.shown : "Quorvane") + "\n";
    EXPECT_EQ(std::string(names), want);
    EXPECT_EQ(std::memcmp(table.records, before.records, sizeof table.records), 0)
        << "the table changed";
  }
}

TEST(ResultsTexts, TheTimesOfBothEndsOfA32BitNumberAndBetween) {
  ScoreTable table;
  // INT32_MIN cannot be negated in 32 bits, as 2147483648 is one above INT32_MAX; 0 must still
  // give one digit.
  const int32_t seconds[kScoreCount] = {INT32_MIN, -10, -1,  0,          7,
                                        10,        99,  100, 1000000000, INT32_MAX};
  for (int k = 0; k < kScoreCount; ++k) table.records[k].seconds = seconds[k];
  char names[kResultsTextSize], times[kResultsTextSize];
  BuildResultsTexts(table, names, times);
  EXPECT_STREQ(times, "-2147483648\n-10\n-1\n0\n7\n10\n99\n100\n1000000000\n2147483647\n");
}

}  // namespace
