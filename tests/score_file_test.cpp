// records.dat: the line-end translation, the bytes that Save writes and Load reads, and
// saves that fail without harming the file they would have replaced.
#include "scores/score_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "scores/file_system.h"
#include "scores/score_table.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes B(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) b.push_back(static_cast<unsigned char>(v));
  return b;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A name field alone, as the image holds it.
Bytes FieldImage(const std::string& field) {
  Bytes b(field.begin(), field.end());
  b.resize(kScoreNameSize, 0);
  return b;
}

// One record as the image holds it, written out by hand: the field's bytes padded with zeros
// to 32, then the seconds, least significant byte first.
Bytes RecordImage(const std::string& field, int32_t seconds) {
  Bytes b = FieldImage(field);
  const uint32_t u = static_cast<uint32_t>(seconds);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
  return b;
}

Bytes DefaultImage() {
  Bytes b;
  for (int k = 0; k < kScoreCount; ++k) b = b + RecordImage("Quorvane", 1000 * (k + 1));
  return b;
}

void SetName(ScoreRecord& r, const char* name) {
  std::memset(r.name, 0, sizeof r.name);
  std::strcpy(r.name, name);
}

// Names and times that differ from the defaults in every record, with no 0x0A or 0x0D in
// their bytes: 101, 202, ... 1010 seconds.
ScoreTable DistinctTable() {
  const char* const names[kScoreCount] = {"Ada", "Bo",  "Cyd", "Dee", "Eli",
                                          "Flo", "Gus", "Hal", "Ivy", "Jo"};
  ScoreTable t;
  for (int k = 0; k < kScoreCount; ++k) {
    SetName(t.records[k], names[k]);
    t.records[k].seconds = 101 * (k + 1);
  }
  return t;
}

Bytes ImageOf(const ScoreTable& t) {
  Bytes b;
  for (const ScoreRecord& r : t.records)
    b = b + RecordImage(std::string(r.name, sizeof r.name), r.seconds);
  return b;
}

void ExpectSameRecords(const ScoreTable& actual, const ScoreTable& expected) {
  for (int k = 0; k < kScoreCount; ++k) {
    SCOPED_TRACE(testing::Message() << "record " << k);
    EXPECT_EQ(std::string(actual.records[k].name, kScoreNameSize),
              std::string(expected.records[k].name, kScoreNameSize));
    EXPECT_EQ(actual.records[k].seconds, expected.records[k].seconds);
  }
}

// The translation into a buffer of twice the size, as records.dat's bytes are made.
Bytes Encode(const unsigned char* data, size_t size) {
  Bytes out(2 * size);
  out.resize(EncodeLineEnds(data, size, out.data()));
  return out;
}

// ---- the pure translation ----

TEST(ScoreLineEnds, EncodeWritesEachLineFeedAsCarriageReturnLineFeed) {
  struct Case {
    const char* label;
    Bytes in, out;
  } const cases[] = {
      {"nothing", {}, {}},
      {"line feed", B({0x0A}), B({0x0D, 0x0A})},
      {"two line feeds", B({0x0A, 0x0A}), B({0x0D, 0x0A, 0x0D, 0x0A})},
      {"carriage return alone stays", B({0x0D}), B({0x0D})},
      {"a pair in the image gains a second 0x0D", B({0x0D, 0x0A}), B({0x0D, 0x0D, 0x0A})},
      {"end-of-file mark and other bytes stay", B({0x1A, 0x00, 0xFF, 0x41}),
       B({0x1A, 0x00, 0xFF, 0x41})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Encode(c.in.data(), c.in.size()), c.out);
  }
}

TEST(ScoreLineEnds, DecodeJoinsPairsAndKeepsEveryOtherByte) {
  struct Case {
    const char* label;
    Bytes in;
    size_t capacity;
    Bytes out;
  } const cases[] = {
      {"nothing", {}, 8, {}},
      {"pair", B({0x0D, 0x0A}), 8, B({0x0A})},
      {"carriage return at the very end", B({0x41, 0x0D}), 8, B({0x41, 0x0D})},
      {"carriage return before another byte", B({0x0D, 0x00}), 8, B({0x0D, 0x00})},
      {"carriage return before a pair", B({0x0D, 0x0D, 0x0A}), 8, B({0x0D, 0x0A})},
      {"line feed without carriage return", B({0x0A, 0x0A}), 8, B({0x0A, 0x0A})},
      {"line feed then carriage return", B({0x0A, 0x0D}), 8, B({0x0A, 0x0D})},
      {"end-of-file mark is an ordinary byte", B({0x1A, 0x42}), 8, B({0x1A, 0x42})},
      {"stops when full", B({0x41, 0x42, 0x43}), 2, B({0x41, 0x42})},
      {"a pair fills the last place", B({0x41, 0x0D, 0x0A, 0x43}), 2, B({0x41, 0x0A})},
      {"a lone carriage return fills the last place", B({0x41, 0x0D, 0x43}), 2, B({0x41, 0x0D})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Bytes out(c.capacity + 4, 0xEE);
    const size_t n = DecodeLineEnds(c.in.data(), c.in.size(), out.data(), c.capacity);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + n), c.out);
    EXPECT_EQ(out[c.capacity], 0xEE) << "wrote past its capacity";
  }
}

TEST(ScoreLineEnds, DecodeUndoesEncode) {
  Bytes all;
  for (int v = 0; v < 256; ++v) all.push_back(static_cast<unsigned char>(v));
  all = all + B({0x0D, 0x0A, 0x0D, 0x0D, 0x0A, 0x0A, 0x0D});
  const Bytes encoded = Encode(all.data(), all.size());
  Bytes decoded(all.size());
  EXPECT_EQ(DecodeLineEnds(encoded.data(), encoded.size(), decoded.data(), decoded.size()),
            all.size());
  EXPECT_EQ(decoded, all);
}

TEST(ScoreImage, EachRecordIsItsWholeNameFieldThenLittleEndianSignedSeconds) {
  ScoreTable t = DistinctTable();
  std::memcpy(t.records[0].name, "Al\0rvane", 8);  // tail bytes are part of the image
  t.records[0].seconds = -2;
  t.records[9].seconds = 0x12345678;
  const ScoreImage image = ImageOfRecords(t.records);
  EXPECT_EQ(Bytes(image.begin(), image.end()), ImageOf(t));
  EXPECT_EQ(Bytes(image.begin() + 32, image.begin() + 36), B({0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Bytes(image.end() - 4, image.end()), B({0x78, 0x56, 0x34, 0x12}));

  ScoreTable back;
  RecordsFromImage(image, back.records);
  ExpectSameRecords(back, t);
}

// ---- records.dat on disk ----

class ScoreFileTest : public testing::Test {
 protected:
  void SetUp() override {
    static int count = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() /
           ("zelvo-scores-" + std::to_string(ticks) + "-" + std::to_string(++count));
    fs::create_directories(dir_);
    path_ = (dir_ / "records.dat").u8string();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // At most 4 KiB, far more than any records.dat: a path that a broken save turned into a
  // link to a device must not be read without end.
  // Paths are UTF-8, as the game holds them.
  static Bytes Read(const std::string& path) {
    std::ifstream in(fs::u8path(path), std::ios::binary);
    Bytes b(4096);
    in.read(reinterpret_cast<char*>(b.data()), b.size());
    b.resize(static_cast<size_t>(in.gcount()));
    return b;
  }
  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(fs::u8path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(ScoreFileTest, FirstRunSaveWritesTheDefaultsIn360Bytes) {
  ScoreTable().Save(path_.c_str());
  const Bytes file = Read(path_);
  EXPECT_EQ(file.size(), 360u);
  EXPECT_EQ(file, DefaultImage());
  EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});
}

// A time whose bytes hold 0x0A, 0x0D or 0x1A, saved in the second record of a table that
// differs from the defaults everywhere, and read back into a default table.
TEST_F(ScoreFileTest, TimesPassThroughTheLineEndTranslationAndBack) {
  struct Case {
    const char* label;
    int32_t seconds;
    Bytes written;  // what the file holds for those seconds
  } const cases[] = {
      {"266 seconds", 266, B({0x0D, 0x0A, 0x01, 0x00, 0x00})},
      {"13 seconds", 13, B({0x0D, 0x00, 0x00, 0x00})},
      {"26 seconds (the end-of-file mark)", 26, B({0x1A, 0x00, 0x00, 0x00})},
      {"10 seconds", 10, B({0x0D, 0x0A, 0x00, 0x00, 0x00})},
      {"0x0A0D seconds", 0x0A0D, B({0x0D, 0x0D, 0x0A, 0x00, 0x00})},
      {"0x0D0A seconds", 0x0D0A, B({0x0D, 0x0A, 0x0D, 0x00, 0x00})},
      {"every byte a line feed", 0x0A0A0A0A, B({0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A})},
      {"negative", -1, B({0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScoreTable saved = DistinctTable();
    saved.records[1].seconds = c.seconds;
    saved.Save(path_.c_str());

    const Bytes file = Read(path_);
    const size_t at = 36 + 32;
    ASSERT_EQ(file.size(), 360 + c.written.size() - 4);
    EXPECT_EQ(Bytes(file.begin() + at, file.begin() + at + c.written.size()), c.written);

    ScoreTable loaded;
    loaded.Load(path_.c_str());
    ExpectSameRecords(loaded, saved);
  }
}

// Files written by hand and what a default table holds after loading each.
TEST_F(ScoreFileTest, LoadFillsTheImageFromItsStartAsFarAsTheFileReaches) {
  struct Case {
    const char* label;
    Bytes file;
    ScoreTable expected;
  };
  std::vector<Case> cases;
  {
    Case c{"nothing in an empty file", {}, ScoreTable()};
    cases.push_back(c);
  }
  {
    // Ends with a lone 0x0D: the first byte of record 0's time; the other three stay.
    Case c{"lone 0x0D at the end of a short file", FieldImage("Ann") + B({0x0D}), ScoreTable()};
    SetName(c.expected.records[0], "Ann");
    c.expected.records[0].seconds = 0x030D;  // 0D over E8 03 00 00 (1000)
    cases.push_back(c);
  }
  {
    Bytes image = DefaultImage();
    image[359] = 0x0D;  // the tenth time's top byte, the file's very last
    Case c{"lone 0x0D as the last byte of a whole image", image, ScoreTable()};
    c.expected.records[9].seconds = 0x0D002710;
    cases.push_back(c);
  }
  {
    Case c{"100 bytes: two records and 28 bytes of the third name",
           RecordImage("Ann", 50) + RecordImage("Bob", 60) + Text("Cassandra-Wilhelmina-Rosalin"),
           ScoreTable()};
    SetName(c.expected.records[0], "Ann");
    c.expected.records[0].seconds = 50;
    SetName(c.expected.records[1], "Bob");
    c.expected.records[1].seconds = 60;
    SetName(c.expected.records[2], "Cassandra-Wilhelmina-Rosalin");
    EXPECT_EQ(c.file.size(), 100u);
    cases.push_back(c);
  }
  {
    Case c{"74 bytes: the third name keeps its default tail",
           RecordImage("Ann", 50) + RecordImage("Bob", 60) + Text("Cd"), ScoreTable()};
    SetName(c.expected.records[0], "Ann");
    c.expected.records[0].seconds = 50;
    SetName(c.expected.records[1], "Bob");
    c.expected.records[1].seconds = 60;
    SetName(c.expected.records[2], "Cdorvane");
    cases.push_back(c);
  }
  {
    Case c{"a line feed without carriage return stays",
           FieldImage("Ann") + B({0x0A, 0x00, 0x00, 0x00}), ScoreTable()};
    SetName(c.expected.records[0], "Ann");
    c.expected.records[0].seconds = 10;
    cases.push_back(c);
  }
  {
    ScoreTable t = DistinctTable();
    t.records[0].seconds = 26;
    Case c{"26 seconds in the first record, and everything after it", ImageOf(t), t};
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Write(path_, c.file);
    ScoreTable loaded;
    loaded.Load(path_.c_str());
    ExpectSameRecords(loaded, c.expected);
  }
}

TEST_F(ScoreFileTest, OverLongFileIsReadTo360BytesAndCutBackAtTheNextSave) {
  ScoreTable t = DistinctTable();
  t.records[0].seconds = 266;  // one pair, so the image ends at file byte 361
  const Bytes whole = Encode(ImageOf(t).data(), 360);
  Write(path_, whole + Text("Zed\r\n\x0A\x0D and more"));

  ScoreTable loaded;
  loaded.Load(path_.c_str());
  ExpectSameRecords(loaded, t);

  loaded.Save(path_.c_str());
  EXPECT_EQ(Read(path_), whole);
}

TEST_F(ScoreFileTest, ImageOfLineFeedsIsReadFromAllOf720FileBytes) {
  Bytes pairs;
  for (int i = 0; i < 360; ++i) pairs = pairs + B({0x0D, 0x0A});
  Write(path_, pairs + B({0x0D, 0x0A, 0x41}));

  ScoreTable loaded;
  loaded.Load(path_.c_str());
  for (const ScoreRecord& r : loaded.records) {
    EXPECT_EQ(std::string(r.name, sizeof r.name), std::string(32, '\x0A'));
    EXPECT_EQ(r.seconds, 0x0A0A0A0A);
  }
  loaded.Save(path_.c_str());
  EXPECT_EQ(Read(path_), pairs);
}

TEST_F(ScoreFileTest, MissingFileOrEmptyPathLeavesTheTableAsItWas) {
  const std::string missing = (dir_ / "absent.dat").string();
  for (const char* path : {missing.c_str(), ""}) {
    SCOPED_TRACE(path);
    ScoreTable fresh;
    fresh.Load(path);
    ExpectSameRecords(fresh, ScoreTable());

    ScoreTable changed = DistinctTable();
    changed.Load(path);
    ExpectSameRecords(changed, DistinctTable());
  }
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ScoreFileTest, NameWithoutNulReadsAsThirtyOneCharactersAndIsSavedAsItWas) {
  ScoreTable t = DistinctTable();
  std::memset(t.records[0].name, 'N', sizeof t.records[0].name);
  const Bytes file = ImageOf(t);
  Write(path_, file);

  ScoreTable loaded;
  loaded.Load(path_.c_str());
  EXPECT_EQ(ScoreNameLength(loaded.records[0]), 31u);
  loaded.Save(path_.c_str());
  EXPECT_EQ(Read(path_), file);

  loaded.Insert("Al", 1);  // shifts the damaged name into record 1, inside the field
  EXPECT_EQ(std::string(loaded.records[1].name, 32), std::string(31, 'N') + '\0');
  EXPECT_EQ(loaded.records[1].seconds, 101);
  EXPECT_EQ(std::string(loaded.records[2].name, 3), std::string("Bo\0", 3));
}

// ---- saves and loads that meet trouble ----

// What goes wrong on the way.
enum class Trouble {
  kNone,
  kTempBusyAWhile,  // another save holds the temporary file for the first three tries
  kTempBusy,        // ... and past every retry
  kTempRefused,     // the folder refuses new files
  kWrite,           // a write to the temporary file stops half-way (a full disk)
  kWriteAndInPlace, // ... and the write in place stops half-way too (a disk too full for it)
  kWriteError,      // a write to the temporary file stops half-way (an I/O error)
  kFlush,
  kSync,               // the disk does not take what was written (an I/O error)
  kClose,              // closing reports failure, after everything was flushed
  kReplace,            // the replace is refused (another program holds records.dat)
  kReplaceAndInPlace,  // ... and records.dat cannot be opened for writing either
  kReadBusy,           // another program holds records.dat with no sharing
  kReadDenied,         // access to records.dat is denied
  kRead,               // reading fails after the file was opened
};

// The real file operations, but for the trouble asked for; it records what was tried.
class TroubledSteps : public ScoreFileSteps {
 public:
  explicit TroubledSteps(Trouble trouble) : trouble_(trouble) {}

  std::FILE* OpenForReading(const char* path, FileError* error) override {
    if (trouble_ == Trouble::kReadBusy) return Fail(error, FileError::kBusy);
    if (trouble_ == Trouble::kReadDenied) return Fail(error, FileError::kOther);
    return ScoreFileSteps::OpenForReading(path, error);
  }
  size_t Read(std::FILE* file, unsigned char* data, size_t size, bool* failed) override {
    const size_t n = ScoreFileSteps::Read(file, data, size, failed);
    if (trouble_ == Trouble::kRead) *failed = true;
    return n;
  }
  FileError RemoveStale(const char* path) override {
    ++removals;
    if (trouble_ == Trouble::kTempBusy || (trouble_ == Trouble::kTempBusyAWhile && removals <= 3))
      return FileError::kBusy;
    return ScoreFileSteps::RemoveStale(path);
  }
  std::FILE* CreateHeld(const char* path, FileError* error) override {
    held.push_back(path);
    if (trouble_ == Trouble::kTempRefused) return Fail(error, FileError::kOther);
    return ScoreFileSteps::CreateHeld(path, error);
  }
  std::FILE* OpenForWriting(const char* path, FileError* error) override {
    inPlace.push_back(path);
    if (trouble_ == Trouble::kReplaceAndInPlace) return Fail(error, FileError::kBusy);
    return ScoreFileSteps::OpenForWriting(path, error);
  }
  size_t Write(std::FILE* file, const unsigned char* data, size_t size) override {
    const bool cut = trouble_ == Trouble::kWrite || trouble_ == Trouble::kWriteError ||
                     trouble_ == Trouble::kWriteAndInPlace;
    if (!cut) return ScoreFileSteps::Write(file, data, size);
    // The temporary file takes half; the file in place all of it, or, on a disk with no block
    // left for it, nothing.
    if (writes++ == 0) return ScoreFileSteps::Write(file, data, size / 2);
    return trouble_ == Trouble::kWriteAndInPlace ? 0 : ScoreFileSteps::Write(file, data, size);
  }
  bool NoSpace() override {
    return trouble_ == Trouble::kWrite || trouble_ == Trouble::kWriteAndInPlace;
  }
  bool Flush(std::FILE* file) override {
    return ScoreFileSteps::Flush(file) && trouble_ != Trouble::kFlush;
  }
  bool Sync(std::FILE* file) override {
    ++syncs;
    return ScoreFileSteps::Sync(file) && trouble_ != Trouble::kSync;
  }
  bool SyncFolder(const char* path) override {
    folderSyncs.push_back(std::to_string(syncs) + " " + path);
    return ScoreFileSteps::SyncFolder(path);
  }
  bool Close(std::FILE* file) override {
    return ScoreFileSteps::Close(file) && trouble_ != Trouble::kClose;
  }
  bool Replace(const char* from, const char* to) override {
    replaced.push_back(std::string(from) + " -> " + to);
    const bool refused = trouble_ == Trouble::kReplace || trouble_ == Trouble::kReplaceAndInPlace;
    return !refused && ScoreFileSteps::Replace(from, to);
  }
  void Pause() override { ++pauses; }

  std::vector<std::string> held, inPlace, replaced;
  std::vector<std::string> folderSyncs;  // each with the count of file syncs before it
  int removals = 0, pauses = 0, syncs = 0, writes = 0;

 private:
  static std::FILE* Fail(FileError* error, FileError why) {
    *error = why;
    return nullptr;
  }
  Trouble trouble_;
};

TEST_F(ScoreFileTest, SaveWritesBesideTheFileThenReplacesItInOneStep) {
  DistinctTable().Save(path_.c_str());
  TroubledSteps steps(Trouble::kNone);
  EXPECT_TRUE(SaveScoreFile(ScoreTable(), path_.c_str(), steps));

  const std::string temp = path_ + ".tmp";
  EXPECT_EQ(steps.held, std::vector<std::string>{temp});
  EXPECT_EQ(steps.replaced, std::vector<std::string>{temp + " -> " + path_});
  EXPECT_TRUE(steps.inPlace.empty());
  EXPECT_EQ(Read(path_), DefaultImage());
  EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});
}

// Each trouble, over an older records.dat and with none yet: whether the save lands, by
// which way, and what the folder holds after. It never holds a temporary file.
TEST_F(ScoreFileTest, TroubleOnTheWayEitherWritesInPlaceOrLeavesTheOldFile) {
  enum class Way { kNowhere, kReplaced, kInPlace };
  const struct {
    const char* label;
    Trouble trouble;
    Way way;            // how the new table got into records.dat, if it did
    bool triedInPlace;  // whether records.dat was opened for writing in place
    int pauses;
  } cases[] = {
      {"another save holds the temporary file a while", Trouble::kTempBusyAWhile, Way::kReplaced,
       false, 3},
      // Taken for a save that stopped: its file put aside, and this save's own made.
      {"another save holds it past every retry", Trouble::kTempBusy, Way::kReplaced, false,
       kHeldFileRetries},
      {"the folder refuses new files", Trouble::kTempRefused, Way::kInPlace, true, 0},
      {"a write stops half-way for want of space", Trouble::kWrite, Way::kInPlace, true, 0},
      {"a disk too full even to write in place", Trouble::kWriteAndInPlace, Way::kNowhere, true,
       0},
      {"a write stops half-way for an I/O error", Trouble::kWriteError, Way::kNowhere, false, 0},
      {"the flush fails", Trouble::kFlush, Way::kNowhere, false, 0},
      {"the disk does not take the new file", Trouble::kSync, Way::kNowhere, false, 0},
      {"closing fails after the replace", Trouble::kClose, Way::kReplaced, false, 0},
      {"the replace is refused", Trouble::kReplace, Way::kInPlace, true, 0},
      {"the replace and the write in place are refused", Trouble::kReplaceAndInPlace, Way::kNowhere,
       true, 0},
  };
  ScoreTable old = DistinctTable();
  old.records[3].seconds = 266;
  ScoreTable changed = old;
  changed.Insert("Newcomer", 1);
  const Bytes expected = Encode(ImageOf(changed).data(), kScoreImageSize);

  for (const auto& c : cases) {
    for (bool existing : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << c.label << (existing ? ", over an older file" : ", no file yet"));
      fs::remove(path_);
      if (existing) old.Save(path_.c_str());
      const Bytes before = Read(path_);

      // A full disk has room for the new bytes only over a file that is there.
      const bool fullDisk = c.trouble == Trouble::kWrite || c.trouble == Trouble::kWriteAndInPlace;
      const Way way = fullDisk && !existing ? Way::kNowhere : c.way;
      const bool triedInPlace = c.triedInPlace && !(fullDisk && !existing);

      TroubledSteps steps(c.trouble);
      EXPECT_EQ(SaveScoreFile(changed, path_.c_str(), steps), way != Way::kNowhere);
      EXPECT_EQ(steps.pauses, c.pauses);
      EXPECT_EQ(steps.inPlace,
                triedInPlace ? std::vector<std::string>{path_} : std::vector<std::string>{});
      const bool replaceTried = way == Way::kReplaced || c.trouble == Trouble::kReplace ||
                                c.trouble == Trouble::kReplaceAndInPlace;
      EXPECT_EQ(steps.replaced.size(), replaceTried ? 1u : 0u);
      // The new file reaches the disk before it replaces the old, and the folder after.
      const bool synced = !fullDisk && c.trouble != Trouble::kWriteError &&
                          c.trouble != Trouble::kFlush && c.trouble != Trouble::kTempRefused;
      EXPECT_EQ(steps.syncs, (synced ? 1 : 0) + (way == Way::kInPlace ? 1 : 0));
      EXPECT_EQ(steps.folderSyncs, way == Way::kReplaced ? std::vector<std::string>{"1 " + path_}
                                                         : std::vector<std::string>{});
      if (way == Way::kNowhere) {
        EXPECT_EQ(Read(path_), before);
        EXPECT_EQ(Listing(),
                  existing ? std::vector<std::string>{"records.dat"} : std::vector<std::string>{});
      } else {
        EXPECT_EQ(Read(path_), expected);
        EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});
      }
    }
  }
}

// A file that is there but cannot be read leaves the table as it was, and says so, so that
// the game does not write its defaults over it.
TEST_F(ScoreFileTest, LoadTellsAMissingFileFromOneThatCouldNotBeRead) {
  const struct {
    const char* label;
    Trouble trouble;
    bool present;
    ScoreLoad result;
  } cases[] = {
      {"read", Trouble::kNone, true, ScoreLoad::kLoaded},
      {"not there", Trouble::kNone, false, ScoreLoad::kMissing},
      {"held by another program", Trouble::kReadBusy, true, ScoreLoad::kUnreadable},
      {"access denied", Trouble::kReadDenied, true, ScoreLoad::kUnreadable},
      {"reading fails", Trouble::kRead, true, ScoreLoad::kUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(path_);
    if (c.present) DistinctTable().Save(path_.c_str());
    const Bytes before = Read(path_);

    TroubledSteps steps(c.trouble);
    ScoreTable loaded;
    EXPECT_EQ(LoadScoreFile(loaded, path_.c_str(), steps), c.result);
    ExpectSameRecords(loaded, c.result == ScoreLoad::kLoaded ? DistinctTable() : ScoreTable());
    EXPECT_EQ(Read(path_), before);
    EXPECT_TRUE(steps.held.empty() && steps.inPlace.empty());
  }
}

TEST_F(ScoreFileTest, AFolderInTheFilesPlaceCannotBeRead) {
  fs::create_directory(path_);
  ScoreTable loaded;
  EXPECT_EQ(loaded.Load(path_.c_str()), ScoreLoad::kUnreadable);
  ExpectSameRecords(loaded, ScoreTable());
}

// A save killed after it made its temporary file leaves that one file; the next save removes
// it, makes its own anew, and leaves none.
TEST_F(ScoreFileTest, ASaveRemovesTheTemporaryFileOfOneThatWasKilled) {
  DistinctTable().Save(path_.c_str());
  Write(path_ + ".tmp", Text("half a table from a save that was killed"));
  ScoreTable().Save(path_.c_str());
  EXPECT_EQ(Read(path_), DefaultImage());
  EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});
}

// The platform's own hold: while another save holds the temporary file, this one waits for it
// and then goes the usual way.
TEST_F(ScoreFileTest, ASaveWaitsForAnotherThatHoldsTheTemporaryFile) {
  class ReleasingSteps : public ScoreFileSteps {
   public:
    explicit ReleasingSteps(std::FILE* other) : other_(other) {}
    void Pause() override {
      if (++pauses == 2) std::fclose(other_);
    }
    int pauses = 0;

   private:
    std::FILE* other_;
  };
  FileError error;
  std::FILE* other = CreateHeld((path_ + ".tmp").c_str(), &error);
  ASSERT_NE(other, nullptr);
  FileError second;
  EXPECT_EQ(CreateHeld((path_ + ".tmp").c_str(), &second), nullptr);
  EXPECT_EQ(second, FileError::kExists);
  EXPECT_EQ(RemoveStaleFile((path_ + ".tmp").c_str()), FileError::kBusy);

  ReleasingSteps steps(other);
  EXPECT_TRUE(SaveScoreFile(DistinctTable(), path_.c_str(), steps));
  EXPECT_EQ(steps.pauses, 2);
  EXPECT_EQ(Read(path_), ImageOf(DistinctTable()));
  EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});
}

// Another program reading records.dat, without letting it be replaced where the system
// enforces that: the save still lands.
TEST_F(ScoreFileTest, ASaveLandsWhileAnotherProgramHasTheFileOpen) {
  ScoreTable().Save(path_.c_str());
  std::ifstream reader(fs::u8path(path_), std::ios::binary);
  ASSERT_TRUE(reader.is_open());
  DistinctTable().Save(path_.c_str());
  reader.close();
  EXPECT_EQ(Read(path_), ImageOf(DistinctTable()));
  EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});
}

// A folder named in Cyrillic whose records.dat path is 259 UTF-16 units (and far more bytes):
// on Windows the temporary file's path would not fit, so the file is written in place, and read
// back; elsewhere paths are bytes up to PATH_MAX, and the file is replaced as anywhere.
TEST_F(ScoreFileTest, AFileAtTheLongestPathIsWrittenInPlaceAndReadBack) {
  const std::string yar = "\xD0\xAF";  // one unit, two bytes
  std::string deep = dir_.u8string();
  const size_t wanted = kScorePathUnits - 1 - (sizeof "\\records.dat" - 1);
  ASSERT_LT(PathUnits(deep.c_str()) + 2, wanted);
  while (PathUnits(deep.c_str()) < wanted) {
    std::string part = std::string(1, static_cast<char>(fs::path::preferred_separator));
    for (int i = 0; i < 60 && PathUnits(deep.c_str()) + 1 + i < wanted; ++i) part += yar;
    deep += part;
  }
  ASSERT_EQ(PathUnits(deep.c_str()), wanted);
  fs::create_directories(fs::u8path(deep));
  const std::string path =
      deep + std::string(1, static_cast<char>(fs::path::preferred_separator)) + "records.dat";
  ASSERT_EQ(PathUnits(path.c_str()), kScorePathUnits - 1);
  char temp[kScoreTempPathSize];
#ifdef _WIN32
  EXPECT_FALSE(ScoreTempPath(path.c_str(), temp));
#else
  EXPECT_TRUE(ScoreTempPath(path.c_str(), temp));
#endif

  ScoreTable longer = DistinctTable();
  longer.records[0].seconds = 266;  // a byte more on disk than the table after it
  longer.Save(path.c_str());
  DistinctTable().Save(path.c_str());
  EXPECT_EQ(Read(path), ImageOf(DistinctTable()));

  ScoreTable loaded;
  EXPECT_EQ(loaded.Load(path.c_str()), ScoreLoad::kLoaded);
  ExpectSameRecords(loaded, DistinctTable());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(deep)))
    names.push_back(entry.path().filename().u8string());
  EXPECT_EQ(names, std::vector<std::string>{"records.dat"});
}

TEST_F(ScoreFileTest, TheTemporaryFileIsBesideRecordsDatWhereItsPathFits) {
  char temp[kScoreTempPathSize];
  ASSERT_TRUE(ScoreTempPath("C:\\Games\\records.dat", temp));
  EXPECT_EQ(std::string(temp), "C:\\Games\\records.dat.tmp");
#ifdef _WIN32
  // A records.dat path of 255 units leaves the temporary file 259 and its NUL; one more does not.
  const auto pathOf = [](size_t units) {
    return "C:\\" + std::string(units - 3 - 11, 'd') + "records.dat";
  };
  EXPECT_TRUE(ScoreTempPath(pathOf(255).c_str(), temp));
  EXPECT_EQ(PathUnits(temp), 259u);
  EXPECT_FALSE(ScoreTempPath(pathOf(256).c_str(), temp));
#else
  // Paths are bytes, as many as the system takes: a records.dat path four bytes short of the
  // limit leaves the temporary file the limit with its NUL; one more does not.
  const auto pathOf = [](size_t bytes) {
    return "/" + std::string(bytes - 1 - 11, 'd') + "records.dat";
  };
  const size_t longest = kScorePathSize - 1 - (sizeof kScoreTempSuffix - 1);
  EXPECT_TRUE(ScoreTempPath(pathOf(longest).c_str(), temp));
  EXPECT_EQ(std::strlen(temp) + 1, kScorePathSize);
  EXPECT_FALSE(ScoreTempPath(pathOf(longest + 1).c_str(), temp));
#endif
  EXPECT_EQ(std::string(temp), "");
}

TEST_F(ScoreFileTest, SaveOverADirectoryLeavesItAndItsContentAlone) {
  fs::create_directory(path_);
  const std::string inside = (fs::path(path_) / "keep.txt").string();
  Write(inside, Text("kept"));

  DistinctTable().Save(path_.c_str());
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_EQ(Read(inside), Text("kept"));
  EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});
}

TEST_F(ScoreFileTest, SaveIntoAMissingDirectoryCreatesNothing) {
  const fs::path missing = dir_ / "missing";
  DistinctTable().Save((missing / "records.dat").string().c_str());
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(Listing(), std::vector<std::string>{});
}

TEST_F(ScoreFileTest, EmptyPathSavesNothing) {
  TroubledSteps steps(Trouble::kNone);
  EXPECT_FALSE(SaveScoreFile(DistinctTable(), "", steps));
  EXPECT_TRUE(steps.held.empty() && steps.inPlace.empty());
}

// A link planted where the temporary file goes is removed, never written through: what it
// leads to stays as it was, and nothing is made where it leads to nothing.
TEST_F(ScoreFileTest, ALinkAtTheTemporaryFilesPlaceIsRemovedNotWrittenThrough) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directory(elsewhere);
  const struct {
    const char* label;
    fs::path target;
    bool exists;
  } cases[] = {
      {"a file elsewhere", elsewhere / "kept.dat", true},
      {"nothing", elsewhere / "absent.dat", false},
      {"a folder", elsewhere, true},
#ifdef __linux__
      {"a device that takes no data", "/dev/full", true},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.target == elsewhere / "kept.dat") Write(c.target.string(), Text("the player's own"));
    DistinctTable().Save(path_.c_str());
    std::error_code linked;
    fs::create_symlink(c.target, path_ + ".tmp", linked);
    if (linked) GTEST_SKIP() << "this system makes no links here: " << linked.message();

    TroubledSteps steps(Trouble::kNone);
    EXPECT_TRUE(SaveScoreFile(ScoreTable(), path_.c_str(), steps));
    EXPECT_EQ(Read(path_), DefaultImage());
    EXPECT_FALSE(fs::is_symlink(path_));
    EXPECT_TRUE(steps.inPlace.empty()) << "written in place rather than through a new file";
    EXPECT_EQ(Listing(), (std::vector<std::string>{"elsewhere", "records.dat"}));
    EXPECT_EQ(fs::exists(c.target), c.exists);
    if (c.target == elsewhere / "kept.dat") {
      EXPECT_EQ(Read(c.target.string()), Text("the player's own"));
    }
  }
}

// Something that is not a file where the temporary file goes stays as it is; records.dat is
// written in place.
TEST_F(ScoreFileTest, AFolderAtTheTemporaryFilesPlaceStaysAndTheFileIsWrittenInPlace) {
  const fs::path folder = path_ + ".tmp";
  fs::create_directory(folder);
  Write((folder / "inside").string(), Text("kept"));
  DistinctTable().Save(path_.c_str());

  TroubledSteps steps(Trouble::kNone);
  EXPECT_TRUE(SaveScoreFile(ScoreTable(), path_.c_str(), steps));
  EXPECT_EQ(Read(path_), DefaultImage());
  EXPECT_EQ(steps.inPlace, std::vector<std::string>{path_});
  EXPECT_EQ(steps.pauses, 0);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Read((folder / "inside").string()), Text("kept"));
}

// A records.dat marked read-only is neither replaced nor written, as Windows itself refuses.
TEST_F(ScoreFileTest, AReadOnlyFileIsNeitherReplacedNorWritten) {
  const Bytes before = Encode(ImageOf(DistinctTable()).data(), kScoreImageSize) + Text("more");
  Write(path_, before);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(IsReadOnly(path_.c_str()));

  TroubledSteps steps(Trouble::kNone);
  EXPECT_FALSE(SaveScoreFile(ScoreTable(), path_.c_str(), steps));
  EXPECT_EQ(Read(path_), before);
  EXPECT_TRUE(IsReadOnly(path_.c_str()));
  EXPECT_TRUE(steps.held.empty() && steps.inPlace.empty() && steps.replaced.empty());
  EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});

  fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(IsReadOnly(path_.c_str()));
  EXPECT_TRUE(SaveScoreFile(ScoreTable(), path_.c_str(), steps));
  EXPECT_EQ(Read(path_), DefaultImage());
}

// A save written in place and cut off after any of its steps: the file it leaves is what a
// process killed there leaves (what the system already has), and its first 360 image bytes
// are the old table or the new one, whatever the old file's length.
TEST_F(ScoreFileTest, AWriteInPlaceCutOffAfterAnyStepLeavesAWholeTable) {
  class WatchedSteps : public TroubledSteps {
   public:
    WatchedSteps(Trouble trouble, std::string path) : TroubledSteps(trouble), path_(path) {}
    std::FILE* OpenForWriting(const char* path, FileError* error) override {
      std::FILE* file = TroubledSteps::OpenForWriting(path, error);
      Look("opened for writing");
      return file;
    }
    size_t Write(std::FILE* file, const unsigned char* data, size_t size) override {
      const size_t n = TroubledSteps::Write(file, data, size);
      Look("written");
      return n;
    }
    bool Flush(std::FILE* file) override {
      const bool flushed = TroubledSteps::Flush(file);
      Look("flushed");
      return flushed;
    }
    bool Cut(std::FILE* file, size_t size) override {
      const bool cut = TroubledSteps::Cut(file, size);
      Look("cut");
      return cut;
    }
    bool Close(std::FILE* file) override {
      const bool closed = TroubledSteps::Close(file);
      Look("closed");
      return closed;
    }
    // What the disk holds after each step, read in another stream.
    std::vector<std::pair<std::string, Bytes>> seen;

   private:
    void Look(const char* step) { seen.emplace_back(step, ScoreFileTest::Read(path_)); }
    std::string path_;
  };

  ScoreTable longer = DistinctTable();
  for (ScoreRecord& r : longer.records) r.seconds = 0x0A0A;  // two pairs a record
  ScoreTable shorter = DistinctTable();
  const Bytes shorterFile = Encode(ImageOf(shorter).data(), kScoreImageSize);
  const Bytes longerFile = Encode(ImageOf(longer).data(), kScoreImageSize);
  const struct {
    const char* label;
    Bytes old;
    const ScoreTable* oldTable;
    const ScoreTable* written;
  } olds[] = {
      {"a longer file by a shorter", longerFile, &longer, &shorter},
      {"a shorter file by a longer", shorterFile, &shorter, &longer},
      {"a file with bytes after its table", shorterFile + Text("left over"), &shorter, &longer},
  };
  const struct {
    const char* label;
    Trouble trouble;
  } ways[] = {{"the folder takes no new files", Trouble::kTempRefused},
              {"the replace is refused", Trouble::kReplace}};
  for (const auto& way : ways) {
    for (const auto& old : olds) {
      SCOPED_TRACE(testing::Message() << way.label << ", " << old.label);
      Write(path_, old.old);
      WatchedSteps steps(way.trouble, path_);
      EXPECT_TRUE(SaveScoreFile(*old.written, path_.c_str(), steps));
      const Bytes oldImage = ImageOf(*old.oldTable), newImage = ImageOf(*old.written);
      ASSERT_GE(steps.seen.size(), 5u);
      for (const auto& [step, file] : steps.seen) {
        SCOPED_TRACE(step);
        Bytes image(kScoreImageSize);
        image.resize(DecodeLineEnds(file.data(), file.size(), image.data(), image.size()));
        EXPECT_TRUE(image == oldImage || image == newImage)
            << "the file holds " << file.size() << " bytes, neither table";
      }
      EXPECT_EQ(steps.seen.back().second, Encode(newImage.data(), kScoreImageSize));
      EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});
    }
  }
}

// ---- the one-step replace of this platform ----

TEST_F(ScoreFileTest, ReplaceFileWithPutsTheFileInThePlaceOfAnExistingOne) {
  const std::string from = (dir_ / "new.tmp").string();
  Write(from, Text("new"));
  Write(path_, Text("old and longer"));
  EXPECT_TRUE(ReplaceFileWith(from.c_str(), path_.c_str()));
  EXPECT_EQ(Read(path_), Text("new"));
  EXPECT_EQ(Listing(), std::vector<std::string>{"records.dat"});
}

TEST_F(ScoreFileTest, ReplaceFileWithFailsOverADirectoryOrWithoutASource) {
  const std::string from = (dir_ / "new.tmp").string();
  Write(from, Text("new"));
  fs::create_directory(path_);
  EXPECT_FALSE(ReplaceFileWith(from.c_str(), path_.c_str()));
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_EQ(Read(from), Text("new"));

  const std::string absent = (dir_ / "absent.tmp").string();
  const std::string other = (dir_ / "other.dat").string();
  EXPECT_FALSE(ReplaceFileWith(absent.c_str(), other.c_str()));
  EXPECT_FALSE(fs::exists(other));
}

}  // namespace
