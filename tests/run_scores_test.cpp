// One run's best times: the new entries it keeps, the load that guards an unreadable file, and
// the save that merges the run's own entries into records.dat as another copy left it.
#include "scores/run_scores.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A table of ten names of the given tag, times first, first + 100, ...
ScoreTable TableOf(const std::string& tag, int32_t first) {
  ScoreTable t;
  for (int k = 0; k < kScoreCount; ++k) {
    std::memset(t.records[k].name, 0, kScoreNameSize);
    const std::string name = tag + " " + std::to_string(k + 1);
    std::memcpy(t.records[k].name, name.data(), name.size());
    t.records[k].seconds = first + 100 * k;
  }
  return t;
}

Bytes FileOf(const ScoreTable& t) {
  unsigned char bytes[kScoreFileMaxSize];
  const size_t size = ScoreFileBytes(t, bytes);
  return Bytes(bytes, bytes + size);
}

std::vector<std::pair<std::string, int32_t>> Rows(const ScoreTable& t) {
  std::vector<std::pair<std::string, int32_t>> rows;
  for (const ScoreRecord& r : t.records)
    rows.emplace_back(std::string(r.name, ScoreNameLength(r)), r.seconds);
  return rows;
}

std::vector<std::pair<std::string, int32_t>> Rows(const NewEntries& e) {
  std::vector<std::pair<std::string, int32_t>> rows;
  for (int k = 0; k < e.count; ++k)
    rows.emplace_back(std::string(e.records[k].name, ScoreNameLength(e.records[k])),
                      e.records[k].seconds);
  return rows;
}

// The real file operations, but reading records.dat may be refused.
class ReadSteps : public ScoreFileSteps {
 public:
  explicit ReadSteps(FileError refusal = FileError::kNone) : refusal_(refusal) {}
  std::FILE* OpenForReading(const char* path, FileError* error) override {
    ++reads;
    if (refusal_ == FileError::kNone) return ScoreFileSteps::OpenForReading(path, error);
    *error = refusal_;
    return nullptr;
  }
  int reads = 0;

 private:
  FileError refusal_;
};

class RunScoresTest : public testing::Test {
 protected:
  void SetUp() override {
    static int count = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() /
           ("zelvo-run-" + std::to_string(ticks) + "-" + std::to_string(++count));
    fs::create_directories(dir_);
    path_ = (dir_ / "records.dat").u8string();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  Bytes Read() const {
    std::ifstream in(fs::u8path(path_), std::ios::binary);
    Bytes b(4096);
    in.read(reinterpret_cast<char*>(b.data()), b.size());
    b.resize(static_cast<size_t>(in.gcount()));
    return b;
  }
  // The names in the test's folder: records.dat alone once a save has ended.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().u8string());
    return names;
  }
  void Write(const Bytes& bytes) const {
    std::ofstream out(fs::u8path(path_), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  fs::path dir_;
  std::string path_;
};

TEST(NewEntries, KeepTheRunsEntriesInTheOrderEnteredAndTheTableTakesEach) {
  ScoreTable table;
  NewEntries entries;
  EnterNewEntry(table, entries, "Ann", 50);
  EnterNewEntry(table, entries, "Bob", 20);
  EnterNewEntry(table, entries, std::string(40, 'L').c_str(), 20);
  EXPECT_EQ(Rows(entries), (std::vector<std::pair<std::string, int32_t>>{
                               {"Ann", 50}, {"Bob", 20}, {std::string(31, 'L'), 20}}));
  EXPECT_EQ(Rows(table)[0], (std::pair<std::string, int32_t>{"Bob", 20}));
  EXPECT_EQ(Rows(table)[1], (std::pair<std::string, int32_t>{std::string(31, 'L'), 20}));
  EXPECT_EQ(Rows(table)[2], (std::pair<std::string, int32_t>{"Ann", 50}));
}

// Of eleven entries the one that ten others rank ahead of in any table goes: the slowest, the
// latest of equal times.
TEST(NewEntries, AnEleventhDropsTheOneThatCanNeverBeInTheTable) {
  const struct {
    const char* label;
    std::vector<int32_t> times;
    std::vector<int32_t> kept;
    const char* last;  // the name of the last entry kept
  } cases[] = {
      {"the slowest entered first",
       {90, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       "E10"},
      {"the new one is the slowest",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       "E9"},
      {"equal times: the latest goes",
       {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
       {5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
       "E9"},
      {"in the middle",
       {1, 2, 3, 40, 5, 6, 7, 8, 9, 10, 11},
       {1, 2, 3, 5, 6, 7, 8, 9, 10, 11},
       "E10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScoreTable table;
    NewEntries entries;
    for (size_t i = 0; i < c.times.size(); ++i)
      EnterNewEntry(table, entries, ("E" + std::to_string(i)).c_str(), c.times[i]);
    std::vector<int32_t> kept;
    for (int k = 0; k < entries.count; ++k) kept.push_back(entries.records[k].seconds);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(Rows(entries).back().first, c.last);
    // The entries kept, merged into any table, give what all eleven give.
    ScoreTable all = TableOf("Other", 3), some = TableOf("Other", 3);
    for (size_t i = 0; i < c.times.size(); ++i)
      all.Insert(("E" + std::to_string(i)).c_str(), c.times[i]);
    for (int k = 0; k < entries.count; ++k)
      some.Insert(entries.records[k].name, entries.records[k].seconds);
    EXPECT_EQ(Rows(some), Rows(all));
  }
}

// The save reads records.dat again and puts the run's own new entries into what it finds.
TEST_F(RunScoresTest, TheSaveMergesTheRunsEntriesIntoTheFileAsItIsThen) {
  ScoreTable atStart = TableOf("Start", 1000);
  ScoreTable other = TableOf("Other", 500);  // another copy's save meanwhile
  other.Insert("Their win", 7);
  ScoreTable expected = other;
  expected.Insert("Mine", 300);
  expected.Insert("Mine too", 7);             // after their 7, as the table takes equal times
  ScoreTable overLong = TableOf("Long", 10);  // 10 s: stored as 0D 0A
  Bytes overLongFile = FileOf(overLong);
  overLongFile.insert(overLongFile.end(), {'m', 'o', 'r', 'e', 0x0D, 0x0A});
  const Bytes otherFile = FileOf(other);

  const struct {
    const char* label;
    const Bytes* file;  // what records.dat holds at the save; null: it is gone
    bool enter;         // whether this run entered times
    const ScoreTable* written;
  } cases[] = {
      {"another copy added entries", &otherFile, true, &expected},
      {"the file is gone: the run's own table", nullptr, true, nullptr},
      {"no new entries: the file's table, cut back to 360 bytes", &overLongFile, false, &overLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScoreTable table = atStart;
    NewEntries entries;
    if (c.enter) {
      EnterNewEntry(table, entries, "Mine", 300);
      EnterNewEntry(table, entries, "Mine too", 7);
    }
    const ScoreTable ownTable = table;
    fs::remove(path_);
    if (c.file) Write(*c.file);

    ReadSteps steps;
    EXPECT_TRUE(SaveScores(table, entries, path_.c_str(), steps));
    EXPECT_EQ(steps.reads, 1);
    const ScoreTable& written = c.written ? *c.written : ownTable;
    EXPECT_EQ(Read(), FileOf(written));
    EXPECT_EQ(Rows(table), Rows(written)) << "the table in memory is the one on disk";
    EXPECT_EQ(entries.count, 0);
  }
}

// A records.dat that is there but cannot be read is not written, and the entries wait.
TEST_F(RunScoresTest, AFileThatCannotBeReadIsNotWrittenAndTheEntriesWait) {
  const Bytes before = FileOf(TableOf("Theirs", 40));
  for (FileError refusal : {FileError::kBusy, FileError::kOther}) {
    SCOPED_TRACE(static_cast<int>(refusal));
    Write(before);
    ScoreTable table = TableOf("Start", 1000);
    NewEntries entries;
    EnterNewEntry(table, entries, "Mine", 30);
    const ScoreTable ownTable = table;
    ReadSteps refused(refusal);
    EXPECT_FALSE(SaveScores(table, entries, path_.c_str(), refused));
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(Rows(table), Rows(ownTable));
    EXPECT_EQ(entries.count, 1);

    ReadSteps steps;  // readable again at the next save: the entry goes in once
    EXPECT_TRUE(SaveScores(table, entries, path_.c_str(), steps));
    ScoreTable expected = TableOf("Theirs", 40);
    expected.Insert("Mine", 30);
    EXPECT_EQ(Read(), FileOf(expected));
  }
}

// A read-only records.dat is not written either; its entries wait for a save that can write.
TEST_F(RunScoresTest, AReadOnlyFileIsNotWrittenAndTheEntriesWait) {
  const Bytes before = FileOf(TableOf("Theirs", 40));
  Write(before);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ScoreTable table;
  NewEntries entries;
  EnterNewEntry(table, entries, "Mine", 30);
  EXPECT_FALSE(SaveScores(table, entries, path_.c_str()));
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(entries.count, 1);
}

// The session's end saves, and then the exit saves again: the entries go in once, even where
// another copy wrote the file in between with a table that lacks them.
TEST_F(RunScoresTest, EntriesAreMergedOnceSoALaterSaveCannotEnterThemTwice) {
  Write(FileOf(TableOf("Start", 1000)));
  ScoreTable table;
  NewEntries entries;
  LoadScores(table, path_.data());
  EnterNewEntry(table, entries, "Mine", 30);
  EXPECT_TRUE(SaveScores(table, entries, path_.c_str()));
  ScoreTable once = TableOf("Start", 1000);
  once.Insert("Mine", 30);
  EXPECT_EQ(Read(), FileOf(once));

  EXPECT_TRUE(SaveScores(table, entries, path_.c_str()));
  EXPECT_EQ(Read(), FileOf(once));
  const Bytes theirs = FileOf(TableOf("Theirs", 20));
  Write(theirs);
  EXPECT_TRUE(SaveScores(table, entries, path_.c_str()));
  EXPECT_EQ(Read(), theirs);
}

TEST_F(RunScoresTest, LoadEmptiesThePathOfAFileThatCannotBeRead) {
  enum class Kind { kFile, kNothing, kFolder, kFifo };  // what is at records.dat's place
  const struct {
    const char* label;
    Kind kind;
    ScoreLoad result;
  } cases[] = {
      {"read", Kind::kFile, ScoreLoad::kLoaded},
      {"not there", Kind::kNothing, ScoreLoad::kMissing},
      {"a folder in its place", Kind::kFolder, ScoreLoad::kUnreadable},
#ifndef _WIN32
      // Opened without waiting for a writer, and not read.
      {"a FIFO in its place", Kind::kFifo, ScoreLoad::kUnreadable},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(path_);
    if (c.kind == Kind::kFolder) fs::create_directory(path_);
    if (c.kind == Kind::kFile) Write(FileOf(TableOf("Kept", 5)));
#ifndef _WIN32
    if (c.kind == Kind::kFifo) {
      ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    }
#endif
    char path[kScorePathSize];
    std::strcpy(path, path_.c_str());
    ScoreTable table;
    EXPECT_EQ(LoadScores(table, path), c.result);
    EXPECT_EQ(std::string(path), c.result == ScoreLoad::kUnreadable ? "" : path_);
    EXPECT_EQ(Rows(table),
              Rows(c.result == ScoreLoad::kLoaded ? TableOf("Kept", 5) : ScoreTable()));
  }
}

// Another copy's save holds the temporary file: this one waits for it before it reads
// records.dat, and then merges its entries into what that one wrote.
TEST_F(RunScoresTest, ASaveWaitsForAnotherThatHoldsTheTemporaryFileAndMergesIntoWhatItWrote) {
  constexpr int kOtherSaveEnds = 3;  // the pause at which the other save is done
  ScoreTable theirs = TableOf("Other", 500);
  theirs.Insert("Their win", 7);
  class OtherSaveSteps : public ScoreFileSteps {
   public:
    OtherSaveSteps(const std::string& path, std::FILE* other, const Bytes& file)
        : path_(path), other_(other), file_(file) {}
    void Pause() override {
      if (++pauses != kOtherSaveEnds) return;
      // The other copy writes its table and puts it in place.
      std::fwrite(file_.data(), 1, file_.size(), other_);
      std::fflush(other_);
      ReplaceFileWith((path_ + ".tmp").c_str(), path_.c_str());
      std::fclose(other_);
    }
    int pauses = 0;

   private:
    std::string path_;
    std::FILE* other_;
    Bytes file_;
  };
  Write(FileOf(TableOf("Start", 1000)));
  FileError error;
  std::FILE* other = CreateHeld((path_ + ".tmp").c_str(), &error);
  ASSERT_NE(other, nullptr);

  ScoreTable table = TableOf("Start", 1000);
  NewEntries entries;
  EnterNewEntry(table, entries, "Mine", 300);
  OtherSaveSteps steps(path_, other, FileOf(theirs));
  EXPECT_TRUE(SaveScores(table, entries, path_.c_str(), steps));
  EXPECT_EQ(steps.pauses, kOtherSaveEnds);
  ScoreTable expected = theirs;
  expected.Insert("Mine", 300);
  EXPECT_EQ(Read(), FileOf(expected));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"records.dat"});
}

// Another copy's save holds the temporary file and never lets it go (a copy stopped while it
// saved): this one waits every retry, puts that file aside, and saves its own table; the
// stopped save's file is no longer at the temporary name.
TEST_F(RunScoresTest, ASaveThatWaitedInVainTakesTheStoppedSavesFileAsideAndSaves) {
  class CountingSteps : public ScoreFileSteps {
   public:
    void Pause() override { ++pauses; }
    int pauses = 0;
  };
  const std::string temp = path_ + ".tmp";
  Write(FileOf(TableOf("Start", 1000)));
  FileError error;
  std::FILE* stopped = CreateHeld(temp.c_str(), &error);
  ASSERT_NE(stopped, nullptr);

  ScoreTable table = TableOf("Start", 1000);
  NewEntries entries;
  EnterNewEntry(table, entries, "Mine", 300);
  CountingSteps steps;
  EXPECT_TRUE(SaveScores(table, entries, path_.c_str(), steps));
  EXPECT_EQ(steps.pauses, kHeldFileRetries);
  ScoreTable expected = TableOf("Start", 1000);
  expected.Insert("Mine", 300);
  EXPECT_EQ(Read(), FileOf(expected));
  EXPECT_FALSE(IsStillAt(stopped, temp.c_str()));
  // On Windows the file put aside goes once the stopped save closes it.
  std::fclose(stopped);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"records.dat"});
}

// This save stops after it has read records.dat and written its temporary file, for longer
// than another copy waits: that one puts the file aside and saves. When this one goes on it
// finds its file gone, before its check or as its replace begins (stopped on its way into the
// rename), and begins again, merging into what the other wrote. Over a records.dat, and with
// none at first.
TEST_F(RunScoresTest, ASaveOvertakenWhileItStoodStillBeginsAgainFromTheOtherSavesFile) {
  enum class When { kBeforeItsCheck, kAsItsReplaceBegins };
  class OvertakingSteps : public ScoreFileSteps {
   public:
    OvertakingSteps(const std::string& path, When when, const Bytes& theirs)
        : path_(path), when_(when), theirs_(theirs) {}
    bool Sync(std::FILE* file) override {
      const bool synced = ScoreFileSteps::Sync(file);
      if (when_ == When::kBeforeItsCheck && ++syncs == 1) Overtake(true);
      return synced;
    }
    bool Replace(const char* from, const char* to) override {
      if (when_ == When::kAsItsReplaceBegins && ++replaces == 1) Overtake(true);
      return ScoreFileSteps::Replace(from, to);
    }
    FileError MoveToNew(const char* from, const char* to) override {
      if (when_ == When::kAsItsReplaceBegins && ++replaces == 1) Overtake(true);
      return ScoreFileSteps::MoveToNew(from, to);
    }
    int syncs = 0, replaces = 0;

   private:
    // The other copy, done waiting: the file aside, its own made and written whole, and, if
    // `replaced`, put in place.
    void Overtake(bool replaced) {
      const std::string temp = path_ + ".tmp";
      ASSERT_EQ(::PutAside(temp.c_str(), (path_ + ".old").c_str()), FileError::kNone);
      FileError error;
      std::FILE* own = ::CreateHeld(temp.c_str(), &error);
      ASSERT_NE(own, nullptr);
      std::fwrite(theirs_.data(), 1, theirs_.size(), own);
      std::fflush(own);
      if (replaced) {
        ASSERT_TRUE(ReplaceFileWith(temp.c_str(), path_.c_str()));
      }
      std::fclose(own);
    }
    std::string path_;
    When when_;
    Bytes theirs_;
  };
  for (When when : {When::kBeforeItsCheck, When::kAsItsReplaceBegins}) {
    for (bool existing : {true, false}) {
      SCOPED_TRACE(testing::Message() << (when == When::kBeforeItsCheck ? "before its check"
                                                                      : "as its replace begins")
                                      << ", " << (existing ? "over a file" : "none"));
      fs::remove(path_);
      ScoreTable table = existing ? TableOf("Start", 1000) : ScoreTable();
      if (existing) Write(FileOf(table));
      ScoreTable theirs = table;
      theirs.Insert("Their win", 7);
      NewEntries entries;
      EnterNewEntry(table, entries, "Mine", 300);
      OvertakingSteps steps(path_, when, FileOf(theirs));
      EXPECT_TRUE(SaveScores(table, entries, path_.c_str(), steps));
      ScoreTable expected = theirs;
      expected.Insert("Mine", 300);
      EXPECT_EQ(Read(), FileOf(expected));
      EXPECT_EQ(Rows(table), Rows(expected));
      EXPECT_EQ(entries.count, 0);
      EXPECT_EQ(FolderNames(), std::vector<std::string>{"records.dat"});
    }
  }
}

// records.dat was not there, and a program that writes it in place made one while this save
// wrote its own: this one does not replace it but saves again, merging into it.
TEST_F(RunScoresTest, AFileThatAppearsDuringTheFirstSaveIsMergedNotReplaced) {
  class AppearingSteps : public ScoreFileSteps {
   public:
    explicit AppearingSteps(const Bytes& file) : file_(file) {}
    std::FILE* CreateHeld(const char* path, FileError* error) override {
      ++made;
      return ScoreFileSteps::CreateHeld(path, error);
    }
    FileError MoveToNew(const char* from, const char* to) override {
      std::ofstream out(fs::u8path(to), std::ios::binary);
      out.write(reinterpret_cast<const char*>(file_.data()), file_.size());
      out.close();
      return ScoreFileSteps::MoveToNew(from, to);
    }
    int made = 0;

   private:
    Bytes file_;
  };
  ScoreTable table;
  NewEntries entries;
  EnterNewEntry(table, entries, "Mine", 300);
  AppearingSteps steps(FileOf(TableOf("Other", 500)));
  EXPECT_TRUE(SaveScores(table, entries, path_.c_str(), steps));
  EXPECT_EQ(steps.made, 2);
  ScoreTable expected = TableOf("Other", 500);
  expected.Insert("Mine", 300);
  EXPECT_EQ(Read(), FileOf(expected));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"records.dat"});
}

#ifndef _WIN32
// records.dat as a link (to a synced folder, say): the save replaces the file it leads to,
// beside that file, and the link stays; the new file keeps the old one's permission bits.
TEST_F(RunScoresTest, ALinkedFileIsReplacedWhereTheLinkLeadsAndTheLinkStays) {
  const fs::path synced = dir_ / "synced";
  const fs::path data = dir_ / "data";
  const struct {
    const char* label;
    std::string link;  // what records.dat in the data folder leads to; empty: no link
  } cases[] = {
      {"no link", ""},
      {"a link by its full path", (synced / "records.dat").string()},
      {"a link by a relative path", "../synced/records.dat"},
      {"a link to a link", (synced / "link.dat").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(synced);
    fs::remove_all(data);
    fs::create_directories(synced);
    fs::create_directories(data);
    const fs::path target = c.link.empty() ? data / "records.dat" : synced / "records.dat";
    {
      std::ofstream out(target, std::ios::binary);
      const Bytes file = FileOf(TableOf("Theirs", 40));
      out.write(reinterpret_cast<const char*>(file.data()), file.size());
    }
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    if (c.link == (synced / "link.dat").string())
      fs::create_symlink("records.dat", synced / "link.dat");
    if (!c.link.empty()) fs::create_symlink(c.link, data / "records.dat");

    ScoreTable table;
    NewEntries entries;
    EnterNewEntry(table, entries, "Mine", 30);
    const std::string path = (data / "records.dat").string();
    EXPECT_TRUE(SaveScores(table, entries, path.c_str()));
    ScoreTable expected = TableOf("Theirs", 40);
    expected.Insert("Mine", 30);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), FileOf(expected));
    struct stat st;
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    if (!c.link.empty()) {
      EXPECT_EQ(fs::read_symlink(data / "records.dat").string(), c.link);
    }
    for (const fs::path& folder : {synced, data})
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

// A FIFO put at records.dat while the game runs: the save neither waits for a writer nor
// writes, and the FIFO stays.
TEST_F(RunScoresTest, AFifoInTheFilesPlaceIsNeitherWaitedForNorWritten) {
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  ScoreTable table;
  NewEntries entries;
  EnterNewEntry(table, entries, "Mine", 30);
  alarm(10);  // a save that blocks ends the test
  EXPECT_FALSE(SaveScores(table, entries, path_.c_str()));
  alarm(0);
  struct stat st;
  ASSERT_EQ(lstat(path_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(entries.count, 1);
}
#endif

}  // namespace
