// The table as bytes: every run of bytes a readable table, read as the desktop's records.dat is
// read, and the pure merge of a run's new entries into them, the same as the desktop's save.
#include "scores/table_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A records.dat of `bytes` in a folder of its own, removed with it.
class FileOfBytes {
 public:
  // The clock ticks and a counter that grows within the process make up the folder's name, so that
  // several of these objects can exist side by side.
  explicit FileOfBytes(const Bytes& bytes) {
    static int count = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() /
           ("zelvo-bytes-" + std::to_string(ticks) + "-" + std::to_string(++count));
    fs::create_directories(dir_);
    path_ = (dir_ / "records.dat").u8string();
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    // An empty vector may have a null data(). Opening with "wb" has already created the file, so
    // the case of no bytes still gets a file of length zero.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~FileOfBytes() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  const char* path() const { return path_.c_str(); }
  Bytes Read() const {
    // Twice the largest table, so that a file written too long shows up as extra bytes in the
    // comparison instead of being cut to the expected size.
    unsigned char data[2 * kScoreFileMaxSize];
    std::FILE* f = std::fopen(path_.c_str(), "rb");
    const size_t n = std::fread(data, 1, sizeof data, f);
    std::fclose(f);
    return Bytes(data, data + n);
  }

 private:
  fs::path dir_;
  std::string path_;
};

Bytes FileOf(const ScoreTable& table) {
  unsigned char out[kScoreFileMaxSize];
  const size_t n = ScoreFileBytes(table, out);
  return Bytes(out, out + n);
}

// Puts the entries at places 0, 1, 2 and so on without sorting them as Insert would; later places
// keep their defaults. There must be no more than kScoreCount entries.
ScoreTable Named(const std::vector<std::pair<const char*, int32_t>>& entries) {
  ScoreTable t;
  for (size_t k = 0; k < entries.size(); ++k) {
    std::memset(t.records[k].name, 0, kScoreNameSize);
    std::strncpy(t.records[k].name, entries[k].first, kScoreNameSize);
    t.records[k].seconds = entries[k].second;
  }
  return t;
}

// The odd tables the desktop reads: each one's bytes and what its table holds.
struct OddTable {
  const char* what;
  Bytes bytes;
};

std::vector<OddTable> OddTables() {
  const Bytes whole = FileOf(Named({{"Ada", 13}, {"Linus", 266}}));  // 266 is 0A 01 00 00
  Bytes noNul = whole;
  std::memset(noNul.data() + 36 * 2, 'x', 32);
  Bytes negative = whole;
  const int32_t minus = -5;
  std::memcpy(negative.data() + 36 * 2 + 32, &minus, 4);
  Bytes unsorted = whole;
  const int32_t five = 5;
  // The tenth time, 9000 behind the ninth's, becomes 5. The + 1 allows for one more byte ahead of
  // this record, which the 0A in Linus's time brings into the file.
  std::memcpy(unsorted.data() + 36 * 9 + 1 + 32, &five, 4);
  Bytes bare = whole;
  // Byte 5 lies in the zero tail behind "Ada", so this 0A has a zero before it and no 0D.
  bare[5] = 0x0A;
  Bytes long400 = whole;
  long400.resize(400, 0x01);
  return {
      {"a hundred bytes", Bytes(whole.begin(), whole.begin() + 100)},
      {"four hundred bytes", long400},
      {"unsorted times", unsorted},
      {"a name with no NUL", noNul},
      {"a negative time", negative},
      {"a bare 0A byte", bare},
      {"no bytes", {}},
  };
}

// What the desktop's file code reads of the same bytes as records.dat.
ScoreTable DesktopRead(const Bytes& bytes) {
  // Goes through a real file and Load, which makes the desktop's reading the reference. Even the
  // file of no bytes has to count as loaded, not as missing or unreadable.
  const FileOfBytes file(bytes);
  ScoreTable table;
  EXPECT_EQ(table.Load(file.path()), ScoreLoad::kLoaded);
  return table;
}

TEST(TableOfBytes, EveryOddTableReadsAsTheDesktopReadsItsRecordsDat) {
  for (const OddTable& odd : OddTables()) {
    SCOPED_TRACE(odd.what);
    const ScoreTable got = TableOfBytes(odd.bytes.data(), odd.bytes.size());
    const ScoreTable want = DesktopRead(odd.bytes);
    // Compares whole records, so a difference in the bytes behind a name's NUL fails too.
    EXPECT_EQ(std::memcmp(got.records, want.records, sizeof got.records), 0);
  }
}

TEST(TableOfBytes, ReadsTheBytesOverTheBuiltInTable) {
  const ScoreTable builtIn;
  const Bytes whole = FileOf(Named({{"Ada", 13}}));
  // 32 bytes of name and 4 of time make 36, so the input ends exactly where the second record
  // begins and the other nine must stay built in.
  const ScoreTable t = TableOfBytes(whole.data(), 36);  // one record's bytes
  EXPECT_STREQ(t.records[0].name, "Ada");
  EXPECT_EQ(t.records[0].seconds, 13);
  EXPECT_EQ(std::memcmp(t.records + 1, builtIn.records + 1, sizeof(ScoreRecord) * 9), 0);
}

// The pure merge, against what the desktop's save writes for the same records.dat.
TEST(MergeIntoBytes, MergesTheRunsNewEntriesAsTheDesktopsSaveDoes) {
  for (const OddTable& odd : OddTables()) {
    SCOPED_TRACE(odd.what);
    ScoreTable run;
    NewEntries entries;
    EnterNewEntry(run, entries, "Zo\xEB", 7);
    EnterNewEntry(run, entries, "Bo", 7);
    // Both ways of saving change the run's table and its new entries, so the desktop's save needs
    // copies taken before the merge.
    ScoreTable desktopRun = run;
    NewEntries desktopEntries = entries;

    unsigned char out[kScoreFileMaxSize];
    const long n = MergeIntoBytes(ScoreLoad::kLoaded, odd.bytes.data(), odd.bytes.size(), run,
                                  entries, out);
    // Stops here on -1, which could not serve as the length of the range built from `out` below.
    ASSERT_GT(n, 0);
    EXPECT_EQ(entries.count, 0) << "written: no longer new";

    const FileOfBytes file(odd.bytes);
    ASSERT_TRUE(SaveScores(desktopRun, desktopEntries, file.path()));
    EXPECT_EQ(Bytes(out, out + n), file.Read());
    EXPECT_EQ(std::memcmp(run.records, desktopRun.records, sizeof run.records), 0);
  }
}

TEST(MergeIntoBytes, NothingStoredTakesTheRunsTableAndUnreadableStoresNothing) {
  ScoreTable run;
  NewEntries entries;
  EnterNewEntry(run, entries, "Ada", 3);
  unsigned char out[kScoreFileMaxSize];
  const ScoreTable before = run;
  // The unreadable case comes first because it must leave the table and the entry count untouched;
  // the missing case below then starts from the same run, with its entry still new.
  EXPECT_EQ(MergeIntoBytes(ScoreLoad::kUnreadable, nullptr, 0, run, entries, out), -1);
  EXPECT_EQ(entries.count, 1) << "kept for nothing: the run's times are lost, as on the desktop";
  EXPECT_EQ(std::memcmp(run.records, before.records, sizeof run.records), 0);
  const long n = MergeIntoBytes(ScoreLoad::kMissing, nullptr, 0, run, entries, out);
  EXPECT_EQ(Bytes(out, out + n), FileOf(before));
  EXPECT_EQ(entries.count, 0);
}

}  // namespace
