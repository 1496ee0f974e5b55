// The table in memory: defaults, who qualifies, where Insert puts a time, and what its
// copying leaves in the 32-byte name fields.
#include "scores/score_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// All 32 bytes of a name field, tail included.
std::string Field(const ScoreRecord& r) { return std::string(r.name, sizeof r.name); }

// A field's expected 32 bytes: `bytes` (NULs allowed) then zeros.
std::string FieldOf(const std::string& bytes) {
  std::string f = bytes;
  f.resize(kScoreNameSize, '\0');
  return f;
}

std::string Name(const ScoreRecord& r) { return std::string(r.name, ScoreNameLength(r)); }

std::vector<int32_t> Times(const ScoreTable& t) {
  std::vector<int32_t> v;
  for (const ScoreRecord& r : t.records) v.push_back(r.seconds);
  return v;
}

void FillField(ScoreRecord& r, char c) { std::memset(r.name, c, sizeof r.name); }

TEST(ScoreTableDefaults, TenQuorvanesInZeroFilledFieldsAtOneToTenThousandSeconds) {
  const ScoreTable t;
  for (int k = 0; k < kScoreCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Field(t.records[k]), FieldOf("Quorvane"));
  }
  EXPECT_EQ(Times(t),
            (std::vector<int32_t>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}));
}

TEST(ScoreNameLength, StopsAtTheNulOrAfterThirtyOneCharacters) {
  struct Case {
    const char* label;
    std::string field;
    size_t length;
  } const cases[] = {
      {"empty", FieldOf(""), 0},
      {"default", FieldOf("Quorvane"), 8},
      {"short name over a longer one", FieldOf(std::string("Al\0rvane", 8)), 2},
      {"thirty characters", FieldOf(std::string(30, 'x')), 30},
      {"thirty-one characters and the NUL", FieldOf(std::string(31, 'x')), 31},
      {"no NUL in the 32 bytes", std::string(32, 'x'), 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScoreRecord r{};
    std::memcpy(r.name, c.field.data(), sizeof r.name);
    EXPECT_EQ(ScoreNameLength(r), c.length);
  }
}

TEST(ScoreTableQualifies, FasterThanTheTenthAsSignedNumbers) {
  struct Case {
    int32_t tenth, seconds;
    bool qualifies;
  } const cases[] = {
      {10000, 9999, true},
      {10000, 10000, false},
      {10000, 10001, false},
      {10000, 0, true},
      {10000, -1, true},
      {10000, INT32_MIN, true},
      {10000, INT32_MAX, false},
      {-1, 0, false},
      {-1, -1, false},
      {-1, -2, true},
      {INT32_MIN, INT32_MIN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tenth " << c.tenth << ", time " << c.seconds);
    ScoreTable t;
    t.records[9].seconds = c.tenth;
    EXPECT_EQ(t.Qualifies(c.seconds), c.qualifies);
  }
}

// Insert on the default times, each entry given its own name so that the shift shows.
TEST(ScoreTableInsert, PlacesTheTimeAfterEqualOnesAndDropsTheTenth) {
  constexpr int N = -1;  // the entered record, in `order`
  struct Case {
    const char* label;
    int32_t seconds;
    std::vector<int> order;  // which old entry each place holds afterwards
  } const cases[] = {
      {"before the first", 999, {N, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"negative", -5, {N, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"most negative", INT32_MIN, {N, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"equal to the first goes after it", 1000, {0, N, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"equal to the second goes after it", 2000, {0, 1, N, 2, 3, 4, 5, 6, 7, 8}},
      {"between two", 2500, {0, 1, N, 2, 3, 4, 5, 6, 7, 8}},
      {"equal to the ninth replaces only the tenth", 9000, {0, 1, 2, 3, 4, 5, 6, 7, 8, N}},
      {"just faster than the tenth", 9999, {0, 1, 2, 3, 4, 5, 6, 7, 8, N}},
      {"equal to the tenth changes nothing", 10000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"slower than the tenth changes nothing", 10001, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"largest time changes nothing", INT32_MAX, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  const char* const names[kScoreCount] = {"Ada", "Bo",  "Cyd", "Dee", "Eli",
                                          "Flo", "Gus", "Hal", "Ivy", "Jo"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScoreTable t;
    for (int k = 0; k < kScoreCount; ++k) {
      std::memset(t.records[k].name, 0, sizeof t.records[k].name);
      std::strcpy(t.records[k].name, names[k]);
    }
    const bool entered = std::find(c.order.begin(), c.order.end(), N) != c.order.end();
    EXPECT_EQ(t.Qualifies(c.seconds), entered);

    t.Insert("New", c.seconds);
    for (int k = 0; k < kScoreCount; ++k) {
      SCOPED_TRACE(k);
      const int from = c.order[k];
      EXPECT_EQ(Name(t.records[k]), from == N ? "New" : names[from]);
      EXPECT_EQ(t.records[k].seconds, from == N ? c.seconds : 1000 * (from + 1));
    }
  }
}

TEST(ScoreTableInsert, ShortNamesLeaveTheTailOfTheNameTheyOverwrite) {
  ScoreTable t;
  t.Insert("Al", 500);
  EXPECT_EQ(Field(t.records[0]), FieldOf(std::string("Al\0rvane", 8)));

  t.Insert("Alexandria", 400);  // over "Al\0rvane": no tail is left
  t.Insert("Bo", 300);          // over "Alexandria"; and "Alexandria" moves over "Al\0rvane"
  EXPECT_EQ(Field(t.records[0]), FieldOf(std::string("Bo\0xandria", 10)));
  EXPECT_EQ(Field(t.records[1]), FieldOf("Alexandria"));
  // "Al" moved down over a default "Quorvane", taking its NUL but not the old tail along.
  EXPECT_EQ(Field(t.records[2]), FieldOf(std::string("Al\0rvane", 8)));
  EXPECT_EQ(Field(t.records[3]), FieldOf("Quorvane"));
  EXPECT_EQ(Times(t),
            (std::vector<int32_t>{300, 400, 500, 1000, 2000, 3000, 4000, 5000, 6000, 7000}));
}

TEST(ScoreTableInsert, EnteredNameIsCutToThirtyOneCharacters) {
  ScoreTable t;
  const std::string longName(40, 'L');
  t.Insert(longName.c_str(), 500);
  EXPECT_EQ(Field(t.records[0]), std::string(31, 'L') + '\0');
  EXPECT_EQ(t.records[0].seconds, 500);
  EXPECT_EQ(t.records[1].seconds, 1000);
}

TEST(ScoreTableInsert, EnteredNameMayBeOneOfTheTablesOwn) {
  ScoreTable t;
  std::strcpy(t.records[4].name, "Eve");
  t.Insert(t.records[4].name, 1);  // shifting moves "Eve" away before it is copied
  EXPECT_EQ(Name(t.records[0]), "Eve");
  EXPECT_EQ(Name(t.records[5]), "Eve");
}

// A damaged file can leave a field without its NUL: shifting it copies 31 characters and a
// NUL, inside the field, and the times next to the names stay whole.
TEST(ScoreTableInsert, ShiftsANameWithoutNulAsItsFirstThirtyOneCharacters) {
  ScoreTable t;
  FillField(t.records[3], 'A');
  FillField(t.records[8], 'Y');
  t.Insert("New", 500);

  EXPECT_EQ(Field(t.records[4]), std::string(31, 'A') + '\0');
  EXPECT_EQ(Field(t.records[3]), std::string("Quorvane") + '\0' + std::string(23, 'A'));
  EXPECT_EQ(Field(t.records[9]), std::string(31, 'Y') + '\0');
  EXPECT_EQ(Times(t),
            (std::vector<int32_t>{500, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}));
}

TEST(ScoreTableInsert, TenthNameWithoutNulIsDroppedOrOverwrittenInsideItsField) {
  ScoreTable t;
  FillField(t.records[9], 'Z');
  EXPECT_EQ(ScoreNameLength(t.records[9]), 31u);
  t.Insert("Al", 9500);  // replaces the tenth alone
  EXPECT_EQ(Field(t.records[9]), std::string("Al\0", 3) + std::string(29, 'Z'));
  EXPECT_EQ(t.records[9].seconds, 9500);
}

}  // namespace
