// records.dat: the 360-byte image of the table (each record's 32-byte name field as it is in
// memory, tail bytes included, then its seconds as a signed 32-bit little-endian number), no
// header. On disk every 0x0A byte of the image is stored as the pair 0x0D 0x0A.
//
// The format is turned into bytes and back by the pure functions here; Load and Save are
// thin wrappers around them that do binary file I/O through the steps below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>

#include "scores/file_system.h"
#include "scores/score_path.h"
#include "scores/score_table.h"

using ScoreImage = std::array<unsigned char, kScoreImageSize>;

// The most bytes records.dat takes, and the most that can matter when it is read: 360 image
// bytes come from at most 720 file bytes, and a 0x0D read as the 360th image byte has the
// byte that settles it within them.
constexpr size_t kScoreFileMaxSize = 2 * kScoreImageSize;

ScoreImage ImageOfRecords(const ScoreRecord (&records)[kScoreCount]);
void RecordsFromImage(const ScoreImage& image, ScoreRecord (&records)[kScoreCount]);

// Every 0x0A becomes 0x0D 0x0A; every other byte stays. `out` has room for 2 × `size`
// bytes. Returns how many were written.
size_t EncodeLineEnds(const unsigned char* data, size_t size, unsigned char* out);
// Each pair 0x0D 0x0A becomes 0x0A; a 0x0D not followed by 0x0A (the file's last byte
// included) stays, and so does every other byte. Stops once `capacity` bytes are out;
// returns how many were.
size_t DecodeLineEnds(const unsigned char* data, size_t size, unsigned char* out, size_t capacity);

// The bytes of records.dat for the table; returns their count.
size_t ScoreFileBytes(const ScoreTable& table, unsigned char (&out)[kScoreFileMaxSize]);
// Lays the content of a records.dat over the table: it fills the image from its start, as
// far as it reaches (the rest keeps its value); what lies beyond 360 image bytes is ignored.
void LoadScoreFileBytes(ScoreTable& table, const unsigned char* data, size_t size);

// The temporary file a save writes before it puts it in the place of records.dat at `path`:
// the same name with ".tmp" added, so a save cut short leaves at most this one file, which
// the next save removes before it makes its own. False when the system does not take that
// path (PathFits).
constexpr char kScoreTempSuffix[] = ".tmp";
// Where a save puts aside the temporary file of a save that stopped while it held it, in place
// of kScoreTempSuffix, so that it fits wherever the temporary file's path does.
constexpr char kScoreAsideSuffix[] = ".old";
static_assert(sizeof kScoreAsideSuffix == sizeof kScoreTempSuffix, "the same length");
constexpr size_t kScoreTempPathSize = kScorePathSize + sizeof kScoreTempSuffix - 1;
bool ScoreTempPath(const char* path, char (&out)[kScoreTempPathSize]);

// How many times a save waits (kPauseMilliseconds each) for another save, of any copy of the
// game, that holds the temporary file, before it takes that file out of the way and makes its
// own: five seconds, far longer than any save takes, so only a copy stopped while it saved is
// not waited for to the end; that one, once it goes on, finds its file gone and starts again.
constexpr int kHeldFileRetries = 250;

// The file operations a load and a save go through, one virtual per step so that a test can
// make any of them fail, or look at the disk between them. The defaults are those of
// scores/file_system.h and the C runtime.
class ScoreFileSteps {
 public:
  virtual ~ScoreFileSteps();
  virtual std::FILE* OpenForReading(const char* path, FileError* error);
  // Returns how many bytes were read; `*failed` when reading failed, not just ended.
  virtual size_t Read(std::FILE* file, unsigned char* data, size_t size, bool* failed);
  virtual bool IsReadOnly(const char* path);
  // A temporary file left by a save that was cut short.
  virtual FileError RemoveStale(const char* path);
  // The temporary file, made new and held by this process alone while it is written and put
  // in place.
  virtual std::FILE* CreateHeld(const char* path, FileError* error);
  // records.dat itself, when it is written in place: opened without being truncated.
  virtual std::FILE* OpenForWriting(const char* path, FileError* error);
  // Returns how many bytes were written.
  virtual size_t Write(std::FILE* file, const unsigned char* data, size_t size);
  virtual bool Flush(std::FILE* file);
  // Hands what was written to the disk itself.
  virtual bool Sync(std::FILE* file);
  // Cuts the file written in place at the length of what was written over it.
  virtual bool Cut(std::FILE* file, size_t size);
  // Closes the file whatever it returns.
  virtual bool Close(std::FILE* file);
  // Replaces `to` with `from` in one step.
  virtual bool Replace(const char* from, const char* to);
  // Puts `from` at `to` in one step only if nothing is there (kExists when something is).
  virtual FileError MoveToNew(const char* from, const char* to);
  // Hands the folder of `path` to the disk after a replace.
  virtual bool SyncFolder(const char* path);
  // Takes a stopped save's held temporary file out of the way (PutAside of file_system.h).
  virtual FileError PutAside(const char* path, const char* aside);
  // Whether the open file is still the one at `path`.
  virtual bool IsStillAt(std::FILE* file, const char* path);
  // Whether the write, flush or sync that just failed failed for want of space.
  virtual bool NoSpace();
  virtual bool Remove(const char* path);
  // Waits before the temporary file is tried again.
  virtual void Pause();
  // The file behind records.dat's links (FileBehindLinks).
  virtual bool BehindLinks(const char* path, char (&out)[kScorePathSize]);
};

// Load's work: reads records.dat at `path` over the table. A file that exists but cannot be
// opened or read leaves the table as it was and says so (kUnreadable).
ScoreLoad LoadScoreFile(ScoreTable& table, const char* path, ScoreFileSteps& steps);

// The temporary file a save holds from before it reads records.dat until its new table is in
// place: one save at a time per records.dat, whichever copies of the game run them, native or
// under Wine, since a save that finds another's waits for it (kHeldFileRetries), and so reads
// what that one wrote. No file when it cannot be made (see SaveScoreFile).
struct HeldTempFile {
  std::FILE* file = nullptr;
  char path[kScoreTempPathSize] = "";
};
// Removes a stale temporary file and makes ScoreTempPath(path) new, waiting while another save
// holds it.
void HoldTempFile(const char* path, HeldTempFile& temp, ScoreFileSteps& steps);
// Lets it go unwritten and removes it.
void ReleaseTempFile(HeldTempFile& temp, ScoreFileSteps& steps);

// Writes the table to records.dat at `path` so that the file is always a whole table, the old
// or the new: the whole file into the held temporary file, checking every step, hands it to
// the disk, puts it in the place of `path` in one step and then hands the folder to the disk;
// a write that fails there leaves `path` as it was. Where there is no temporary file, the
// replace is refused, or the disk has no room for the new file, it writes records.dat in place:
// the new bytes over the old from the start, then the file cut at their length, so a save cut
// off at any moment leaves the old table or the new one in its first 360 image bytes. It lets
// the temporary file go and leaves none. Returns whether records.dat now holds the table. With
// `appeared`, records.dat was not there when the save began: the new file goes there only if
// nothing has appeared meanwhile; if something has (a program that wrote it in place), nothing
// is written and `*appeared` is set. If the temporary file is no longer this save's when it is
// to be put in place (another save that waited for this one in vain put it aside), nothing is
// written, and `*overtaken` is set: the table was made from a records.dat read before the
// other save wrote its own.
bool WriteScoreFile(const ScoreTable& table, const char* path, HeldTempFile& temp,
                    ScoreFileSteps& steps, bool* appeared = nullptr, bool* overtaken = nullptr);

// Save's work, for a table already merged: a records.dat marked read-only is left as it is;
// otherwise the temporary file is held (HoldTempFile) and the table written (WriteScoreFile).
// The temporary file cannot be made where its path does not fit, the folder refuses new
// files, something the save may not remove has its name (a folder, or under Wine a link,
// which shows as the file it leads to), or another save holds it past the retries. Returns
// whether records.dat now holds the table; false for an empty path.
bool SaveScoreFile(const ScoreTable& table, const char* path, ScoreFileSteps& steps);
