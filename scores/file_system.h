// The few file operations records.dat needs from the operating system, on paths held as
// UTF-8 text. Each platform has one file that implements them: on Windows it passes every
// path to the system's wide-character calls, so a folder named in any script works.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Why a file could not be opened.
enum class FileError {
  kNone,
  kNotFound,  // neither the file nor, maybe, its folder exists
  kBusy,      // another program holds it open in a way that excludes this use
  kExists,    // something is already there (a file, a folder, a link), and it was to be new
  kOther,     // access denied, a folder in its place, a bad path...
};

// Opens an existing file for binary reading; others may read and write it meanwhile. Never
// waits for another program: what is not a plain file (a FIFO, a device, a folder) is kOther.
std::FILE* OpenForReading(const char* path, FileError* error);
// Opens the file for binary writing from its start, creating it if it is missing; an
// existing file keeps its length until CutFile, so whatever is written lies over the old
// bytes. Others may read and write it meanwhile.
std::FILE* OpenForWriting(const char* path, FileError* error);
// Cuts the file at `size` bytes. Data still buffered for it must be flushed first.
bool CutFile(std::FILE* file, size_t size);
// Creates a new file for binary writing, held for this process alone until it is closed: no
// other save, of any copy of the game, native or under Wine, can take it meanwhile (the lock
// at kSaveLockOffset), but this process may still put it in another file's place with
// ReplaceFileWith. Fails with kExists when anything is at `path`, a link included: it never
// opens an existing file and never follows a link; kBusy when another save, taking it for a
// stale file, removed it before it was held.
std::FILE* CreateHeld(const char* path, FileError* error);
// Removes a file or a link left at `path` by a save that was cut short. kNone when nothing is
// there now; kBusy while another save, native or under Wine, holds that file (CreateHeld);
// kOther when what is there stays (a folder, a file that may not be removed).
FileError RemoveStaleFile(const char* path);
// Takes the held temporary file at `path` of a save that has not let it go in all the time
// another save waits (a copy stopped while it saved) out of the way in one step: it goes to
// `aside`, replacing whatever is there, and is removed from there (on Windows the system
// removes it once that save closes it). That save then finds it gone before it puts anything
// in place (IsStillAt), and starts again. kNone when nothing is at `path` now; kOther when
// what is there stays (a folder).
FileError PutAside(const char* path, const char* aside);
// Whether the open file is still the one at `path`: not removed, moved away or replaced by
// another file since (a link at `path` is not the file it leads to).
bool IsStillAt(std::FILE* file, const char* path);
// Whether the write, flush or sync that failed last on this thread failed for want of space
// (a full disk or a full quota).
bool LastFailureWasNoSpace();
// Whether records.dat at `path` is marked read-only, which the system's own programs honour
// by never replacing or writing it: the read-only attribute on Windows, no write permission
// for anyone elsewhere (as Wine shows such a file).
bool IsReadOnly(const char* path);

// Puts the file `from` in the place of `to`, replacing `to` if it exists, in one step: `to`
// is then either the old file or the whole new one, with the old one's permission bits. On
// failure both stay as they were.
bool ReplaceFileWith(const char* from, const char* to);
// Puts the file `from` at `to` in one step only if nothing is there: kExists when something
// is (and both stay as they were).
FileError MoveToNewName(const char* from, const char* to);
// Hands the file's data, flushed from its buffer first, to the disk itself, so a power cut
// after it cannot leave less than what was written.
bool SyncFile(std::FILE* file);
// Hands the folder holding `path` to the disk, so the name a replace gave it stays.
bool SyncFolder(const char* path);

// The file a save of records.dat at `path` writes: where the links it is (or passes through)
// lead, so the replace happens beside that file and the links stay; `path` itself where the
// system has no such links or none is there. False when that would not fit in `size` bytes.
bool FileBehindLinks(const char* path, char* out, size_t size);

// The byte whose exclusive lock marks a temporary file as held by the save that made it, far
// past its data: the native program takes it as a record lock of the open file, the Windows
// program with LockFileEx, which Wine maps onto that same record lock of the Unix file, so
// each sees the other's hold.
constexpr uint32_t kSaveLockOffset = 0x40000000;
bool RemoveFile(const char* path);
// Waits a moment (kPauseMilliseconds), as a save does before it tries again to hold a file
// another save holds.
constexpr int kPauseMilliseconds = 20;
void PauseBriefly();

// The running executable's full path. False when the system gives none; `*cut` tells
// whether the system's path buffer (kScorePathUnits) was too small for it.
bool ExecutablePath(char* out, size_t size, bool* cut);
