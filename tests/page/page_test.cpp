// The page's side of the game (web/page.cpp) compiled natively, under the sanitizers, with the
// script's imports recorded here: what the page's exports hand the script, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/globals.h"
#include "scores/table_bytes.h"
#include "tests/page/page_exports.h"

namespace {

// records.dat for a table of (name bytes, seconds), each name NUL-padded in its field, every
// 0x0A as 0x0D 0x0A; the built-in table's entries after those given.
std::vector<unsigned char> FileOf(std::vector<std::pair<std::string, int32_t>> table) {
  for (size_t k = table.size(); k < 10; ++k) table.push_back({"Quorvane", int32_t(1000 * (k + 1))});
  std::vector<unsigned char> image;
  for (const auto& [name, seconds] : table) {
    unsigned char field[32] = {};
    std::memcpy(field, name.data(), name.size() < 32 ? name.size() : 32);
    image.insert(image.end(), field, field + 32);
    for (int b = 0; b < 4; ++b) image.push_back(static_cast<unsigned char>(uint32_t(seconds) >> (8 * b)));
  }
  std::vector<unsigned char> file;
  for (unsigned char c : image) {
    if (c == 0x0A) file.push_back(0x0D);
    file.push_back(c);
  }
  return file;
}

// The bytes opened with the page's Open, as a player hands a records.dat over.
bool Open(const std::vector<unsigned char>& file) {
  std::memcpy(RecordsBuffer(), file.data(), file.size());
  return OpenRecords(static_cast<int>(file.size())) != 0;
}

// The Results text the page's script reads: rank, name and time, split by tabs, a line each.
std::vector<std::vector<std::string>> ResultsRows() {
  const int n = Results();
  const std::string text(TextBuffer(), static_cast<size_t>(n));
  std::vector<std::vector<std::string>> rows;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    std::vector<std::string> cells;
    size_t c = 0;
    for (size_t tab; (tab = line.find('\t', c)) != std::string::npos; c = tab + 1)
      cells.push_back(line.substr(c, tab - c));
    cells.push_back(line.substr(c));
    rows.push_back(cells);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return rows;
}

class Page : public testing::Test {
 protected:
  void SetUp() override { Start(); }
};

// Ten names of 31 letters above 0x7F (é, 0xE9 in the names' code page), each 62 bytes as UTF-8
// (Ÿ, 0x9F, takes 2 as well; €, 0x80, takes 3: 93 bytes), and times of eleven characters:
// every row shown whole.
TEST_F(Page, ResultsOfTenLongNamesAboveAsciiShowEveryNameWhole) {
  const struct {
    char byte;
    const char* utf8;
  } letters[] = {{'\xE9', "\xC3\xA9"}, {'\x80', "\xE2\x82\xAC"}, {'\x9F', "\xC5\xB8"}};
  for (const auto& l : letters) {
    SCOPED_TRACE(l.utf8);
    std::vector<std::pair<std::string, int32_t>> table;
    for (int k = 0; k < 10; ++k) table.push_back({std::string(31, l.byte), 1000000000 + k});
    ASSERT_TRUE(Open(FileOf(table)));
    const auto rows = ResultsRows();
    ASSERT_EQ(rows.size(), 10u);
    std::string name;
    for (int i = 0; i < 31; ++i) name += l.utf8;
    for (int k = 0; k < 10; ++k) {
      ASSERT_EQ(rows[k].size(), 3u) << k;
      EXPECT_EQ(rows[k][0], std::to_string(k + 1) + ".");
      EXPECT_EQ(rows[k][1], name) << "row " << k;
      EXPECT_EQ(rows[k][2], std::to_string(1000000000 + k));
    }
  }
}

// Text into the page's text buffer, as the script puts it.
void PutText(const std::string& text) { std::memcpy(TextBuffer(), text.c_str(), text.size() + 1); }

std::string Text(int length) { return std::string(TextBuffer(), static_cast<size_t>(length)); }

// The storage's states, as the script hands them over.
constexpr int kStoredNothing = 0, kStoredBytes = 1, kStoredUnreadable = 2;

std::vector<unsigned char> Saved(int state, const std::vector<unsigned char>& stored) {
  if (!stored.empty()) std::memcpy(RecordsBuffer(), stored.data(), stored.size());
  const int n = OnSaveScores(state, static_cast<int>(stored.size()));
  if (n < 0) return {};
  return std::vector<unsigned char>(RecordsBuffer(), RecordsBuffer() + n);
}

std::vector<unsigned char> BytesOf(const ScoreTable& table) {
  unsigned char out[kScoreFileMaxSize];
  const size_t n = ScoreFileBytes(table, out);
  return std::vector<unsigned char>(out, out + n);
}

// Odd tables, each opened as a player hands it over: the table is the one its bytes give
// (TableOfBytes, as the desktop programs read records.dat), and it is written back as they
// write it.
TEST_F(Page, OpenTakesEveryOddTableAndWritesItBackAsTheDesktopDoes) {
  std::vector<unsigned char> whole = FileOf({{"Ada", 13}, {"Linus", 266}});
  std::vector<unsigned char> noNul = whole, negative = whole, bare = whole, four = whole;
  std::memset(noNul.data() + 72, 'x', 32);
  const int32_t minus = -5;
  std::memcpy(negative.data() + 72 + 32, &minus, 4);
  bare[5] = 0x0A;
  four.resize(400, 0x01);
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"a hundred bytes", std::vector<unsigned char>(whole.begin(), whole.begin() + 100)},
      {"four hundred bytes", four},
      {"unsorted times", FileOf({{"Slow", 900}, {"Fast", 5}})},
      {"a name with no NUL", noNul},
      {"a negative time", negative},
      {"a bare 0A byte", bare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    OnLoadScores(kStoredNothing, 0);
    ASSERT_TRUE(Open(c.bytes));
    const ScoreTable want = TableOfBytes(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(std::memcmp(scoreTable.records, want.records, sizeof want.records), 0);
    EXPECT_EQ(std::vector<unsigned char>(RecordsBuffer(), RecordsBuffer() + OnTableBytes()),
              BytesOf(want));
    // The next save, on the stored bytes (the opened ones), writes what a desktop program
    // that read them writes at its end.
    EXPECT_EQ(Saved(kStoredBytes, c.bytes), BytesOf(want));
  }
}

TEST_F(Page, TheStoredBytesAreReadAtTheStartAndMergedIntoAtTheSave) {
  // Nothing stored: the built-in table, written whole.
  OnLoadScores(kStoredNothing, 0);
  EXPECT_EQ(Saved(kStoredNothing, {}), BytesOf(ScoreTable()));
  // Storage that cannot be read: never written in this run.
  Start();
  EXPECT_EQ(OnLoadScores(kStoredUnreadable, 0), 2);
  EXPECT_TRUE(Saved(kStoredNothing, {}).empty());
  // A time entered, merged into what another tab stored meanwhile.
  Start();
  const std::vector<unsigned char> first = FileOf({{"Ann", 20}});
  std::memcpy(RecordsBuffer(), first.data(), first.size());
  EXPECT_EQ(OnLoadScores(kStoredBytes, static_cast<int>(first.size())), 0);
  gameState.finishSeconds = 30;
  PutText("Zo\xC3\xAB");
  EXPECT_EQ(OnEnterName(), 1);
  const std::vector<unsigned char> other = FileOf({{"Ann", 20}, {"Bo", 25}});
  ScoreTable want = TableOfBytes(other.data(), other.size());
  want.Insert("Zo\xEB", 30);
  EXPECT_EQ(Saved(kStoredBytes, other), BytesOf(want));
  EXPECT_EQ(Saved(kStoredBytes, BytesOf(want)), BytesOf(want)) << "entered once";
}

// The name entry's rule on the page: it keeps what the game keeps, in UTF-8, and opens with the
// last name in UTF-8.
TEST_F(Page, TheNameEntryKeepsWhatTheGameKeepsAndOpensWithTheLastName) {
  std::string typed;
  for (int i = 0; i < 40; ++i) typed += "\xC3\xA9";
  PutText(typed);
  EXPECT_EQ(OnKeptNameBytes(), 58);
  gameState.finishSeconds = 3;
  EXPECT_EQ(OnEnterName(), 1);
  EXPECT_EQ(Text(LastNameText()), typed.substr(0, 58));
  PutText("");
  EXPECT_EQ(OnEnterName(), 0);
}

}  // namespace
