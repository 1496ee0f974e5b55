// The ten best finishing times, fastest first, and their file records.dat.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kScoreCount = 10;
constexpr int kScoreNameSize = 32;
// The longest name a field holds: one byte is always left for its NUL.
constexpr size_t kScoreNameMaxLength = kScoreNameSize - 1;

// One entry. Its layout is also the layout of an entry in records.dat.
struct ScoreRecord {
  // NUL-terminated inside the field; the bytes after the NUL carry no meaning.
  char name[kScoreNameSize];
  int32_t seconds;
};

static_assert(sizeof(ScoreRecord) == 36, "a record is 36 bytes in memory and on disk");
static_assert(offsetof(ScoreRecord, name) == 0, "the name leads the record");
static_assert(offsetof(ScoreRecord, seconds) == 32, "the time follows the 32-byte name");

// The length of a record's name: up to its NUL, and at most 31 characters, so that a field
// that lost its NUL (a damaged file) reads as its first 31.
size_t ScoreNameLength(const ScoreRecord& record);

// A name as the table takes it: `name` (none reads as empty) up to its NUL and at most 31
// characters, copied into `out` with a NUL after it. Returns its length.
size_t EnteredName(const char* name, char (&out)[kScoreNameSize]);

constexpr size_t kScoreImageSize = sizeof(ScoreRecord) * kScoreCount;  // 360

// What a load found: the file read, no file at all, or a file that exists but could not be
// opened or read (another program holds it, access is denied, a folder has its name).
enum class ScoreLoad { kLoaded, kMissing, kUnreadable };

class ScoreTable {
 public:
  // The built-in defaults.
  ScoreTable();
  virtual ~ScoreTable();

  // Whether a finishing time would enter the table: faster than the tenth entry.
  bool Qualifies(int32_t seconds) const;
  // Enters a time after every entry that is as fast or faster; the tenth entry drops out.
  void Insert(const char* name, int32_t seconds);
  // Reads records.dat at `path` over the table; when it is missing or unreadable the table
  // stays as it was. An empty path reads nothing (kMissing).
  ScoreLoad Load(const char* path);
  // Writes the table to records.dat at `path`, replacing the old file in one step where it
  // can and writing it in place where it cannot (SaveScoreFile); a read-only file stays as it
  // is. Silent on failure. An empty path writes nothing. The game itself saves through
  // SaveScores (scores/run_scores.h), which merges the run's new entries into the file.
  void Save(const char* path) const;

  ScoreRecord records[kScoreCount];
};

extern ScoreTable scoreTable;
