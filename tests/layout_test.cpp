// Hit testing of the skin buttons and the board, dialog centring, and the best-times texts.
#include "ui/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "scores/score_table.h"

namespace {

TEST(ButtonIndex, EdgesAreInsideAndThePixelBeyondIsNot) {
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonPlace& b = kButtonPlaces[i];
    const int midX = (b.left + b.right) / 2, midY = (b.top + b.bottom) / 2;
    SCOPED_TRACE("button " + std::to_string(i));
    EXPECT_EQ(ButtonIndex(b.left, midY), i);
    EXPECT_EQ(ButtonIndex(b.right, midY), i);
    EXPECT_EQ(ButtonIndex(midX, b.top), i);
    EXPECT_EQ(ButtonIndex(midX, b.bottom), i);
    EXPECT_EQ(ButtonIndex(b.right, b.bottom), i);
    EXPECT_EQ(ButtonIndex(midX, b.top - 1), -1);
    EXPECT_EQ(ButtonIndex(midX, b.bottom + 1), -1);
  }
}

TEST(ButtonIndex, TheBarBetweenAndBesideTheButtons) {
  struct {
    int x, y, want;
  } cases[] = {
      {10, 20, -1},
      {11, 20, NewGameButton},
      {56, 20, NewGameButton},
      {57, 20, -1},
      {58, 20, ResultsButton},
      {98, 20, ResultsButton},
      {99, 20, -1},
      {100, 20, AboutButton},
      {129, 20, AboutButton},
      {130, 20, -1},
      {150, 20, -1},
      {172, 20, -1},
      {173, 20, MinimiseButton},
      {190, 20, MinimiseButton},
      {191, 20, -1},
      {192, 20, CloseButton},
      {209, 20, CloseButton},
      {210, 20, -1},
      // A pointer left of or above the window while captured reads as a large number.
      {65535, 20, -1},
      {20, 65535, -1},
      {65535, 65535, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ButtonIndex(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(CellAt, MapsTheBoardAndNothingElse) {
  struct {
    int x, y;
    bool hit;
    int col, row;
  } cases[] = {
      {10, 50, true, 0, 0},      {59, 99, true, 0, 0},    {60, 100, true, 1, 1},
      {209, 50, true, 3, 0},     {10, 249, true, 0, 3},   {209, 249, true, 3, 3},
      {135, 175, true, 2, 2},    {210, 100, false, 0, 0}, {100, 250, false, 0, 0},
      {9, 100, false, 0, 0},     {100, 49, false, 0, 0},  {65535, 100, false, 0, 0},
      {100, 65535, false, 0, 0},
  };
  for (const auto& c : cases) {
    int col = -1, row = -1;
    EXPECT_EQ(CellAt(c.x, c.y, &col, &row), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_EQ(col, c.col) << c.x << "," << c.y;
      EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
  }
}

TEST(CenteredOrigin, CentresOnTheOwnerWithoutKeepingOnScreen) {
  struct {
    const char* what;
    ScreenRect dialog, owner;
    ScreenPoint want;
  } cases[] = {
      {"owner at the desktop centre", {0, 0, 100, 60}, {402, 254, 622, 514}, {462, 354}},
      {"dialog already somewhere", {500, 500, 600, 560}, {402, 254, 622, 514}, {462, 354}},
      {"odd differences truncate", {0, 0, 101, 61}, {0, 0, 220, 260}, {59, 99}},
      {"owner partly off the left", {0, 0, 300, 100}, {-150, -40, 70, 220}, {-190, 40}},
      {"negative halves truncate toward zero", {0, 0, 301, 101}, {-150, -40, 70, 220}, {-190, 39}},
      {"owner at the screen's right edge", {0, 0, 300, 100}, {1000, 700, 1220, 960}, {960, 780}},
  };
  for (const auto& c : cases) {
    const ScreenPoint at = CenteredOrigin(c.dialog, c.owner);
    EXPECT_EQ(at.x, c.want.x) << c.what;
    EXPECT_EQ(at.y, c.want.y) << c.what;
  }
}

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

TEST(ResultsTexts, ControlBytesOfANameReadAsSpacesAndEverythingElseAsItIs) {
  struct {
    const char* what;
    std::string name, shown;
  } cases[] = {
      {"a shortcut mark", "Tom & Jerry", "Tom & Jerry"},
      {"29 characters with spaces", "Anna Maria Lopez Fernandez Ro", "Anna Maria Lopez Fernandez Ro"},
      {"a line feed", "Ann\nBo", "Ann Bo"},
      {"a carriage return", "Cy\rDi", "Cy Di"},
      {"a line end alone", "\r\n", "  "},
      {"a tab, an escape and a delete", "a\tb\x1B" "c\x7F", "a b c "},
      {"characters above 127 stay", "Ren\xE9\xA0\x80", "Ren\xE9\xA0\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreTable table;
    std::memset(table.records[4].name, 0, kScoreNameSize);
    std::memcpy(table.records[4].name, c.name.data(), c.name.size());
    const ScoreTable before = table;
    char names[kResultsTextSize], times[kResultsTextSize];
    BuildResultsTexts(table, names, times);
    std::string want;
    for (int i = 0; i < 10; ++i) want += (i == 4 ? c.shown : "Quorvane") + "\n";
    EXPECT_EQ(std::string(names), want);
    EXPECT_EQ(std::memcmp(table.records, before.records, sizeof table.records), 0) << "the table changed";
  }
}

TEST(ResultsTexts, TheTimesOfBothEndsOfA32BitNumberAndBetween) {
  ScoreTable table;
  const int32_t seconds[kScoreCount] = {INT32_MIN, -10, -1, 0, 7, 10, 99, 100, 1000000000,
                                        INT32_MAX};
  for (int k = 0; k < kScoreCount; ++k) table.records[k].seconds = seconds[k];
  char names[kResultsTextSize], times[kResultsTextSize];
  BuildResultsTexts(table, names, times);
  EXPECT_STREQ(times, "-2147483648\n-10\n-1\n0\n7\n10\n99\n100\n1000000000\n2147483647\n");
}

}  // namespace
