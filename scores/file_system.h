// The few file operations records.dat needs from the operating system, on paths held as
// UTF-8 text. Each platform has one file that implements them: on Windows it passes every
// path to the system's wide-character calls, so a folder named in any script works.
#pragma once

#include <cstddef>
#include <cstdio>

// Why a file could not be opened.
enum class FileError {
  kNone,
  kNotFound,  // neither the file nor, maybe, its folder exists
  kBusy,      // another program holds it open in a way that excludes this use
  kOther,     // access denied, a folder in its place, a bad path...
};

// Opens an existing file for binary reading; others may read and write it meanwhile.
std::FILE* OpenForReading(const char* path, FileError* error);
// Creates the file or truncates it, for binary writing; others may read and write it
// meanwhile.
std::FILE* OpenForWriting(const char* path, FileError* error);
// Creates the file or truncates it, for binary writing, held for this process alone until it
// is closed: no other process can open it meanwhile (kBusy while another one holds it), but
// this process may still put it in another file's place with ReplaceFileWith.
std::FILE* OpenHeld(const char* path, FileError* error);

// Puts the file `from` in the place of `to`, replacing `to` if it exists, in one step: `to`
// is then either the old file or the whole new one. On failure both stay as they were.
bool ReplaceFileWith(const char* from, const char* to);
bool RemoveFile(const char* path);
// Waits a moment (kPauseMilliseconds), as a save does before it tries again to hold a file
// another save holds.
constexpr int kPauseMilliseconds = 20;
void PauseBriefly();

// The running executable's full path. False when the system gives none; `*cut` tells
// whether the system's path buffer (kScorePathUnits) was too small for it.
bool ExecutablePath(char* out, size_t size, bool* cut);
