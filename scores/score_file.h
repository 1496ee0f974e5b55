// records.dat: the 360-byte image of the table (each record's 32-byte name field as it is in
// memory, tail bytes included, then its seconds as a signed 32-bit little-endian number), no
// header. On disk every 0x0A byte of the image is stored as the pair 0x0D 0x0A.
//
// The format is turned into bytes and back by the pure functions here; Load and Save are
// thin wrappers around them that do binary file I/O, the same on every platform.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "scores/score_table.h"

using ScoreImage = std::array<unsigned char, kScoreImageSize>;

// The most bytes of a file that can matter: 360 image bytes come from at most 720 file
// bytes, and a 0x0D read as the 360th image byte has the byte that settles it within them.
constexpr size_t kScoreFileReadLimit = 2 * kScoreImageSize;

ScoreImage ImageOfRecords(const ScoreRecord (&records)[kScoreCount]);
void RecordsFromImage(const ScoreImage& image, ScoreRecord (&records)[kScoreCount]);

// Every 0x0A becomes 0x0D 0x0A; every other byte stays.
std::vector<unsigned char> EncodeLineEnds(const unsigned char* data, size_t size);
// Each pair 0x0D 0x0A becomes 0x0A; a 0x0D not followed by 0x0A (the file's last byte
// included) stays, and so does every other byte. Stops once `capacity` bytes are out;
// returns how many were.
size_t DecodeLineEnds(const unsigned char* data, size_t size, unsigned char* out,
                      size_t capacity);

// The bytes of records.dat for the table.
std::vector<unsigned char> ScoreFileBytes(const ScoreTable& table);
// Lays the content of a records.dat over the table: it fills the image from its start, as
// far as it reaches (the rest keeps its value); what lies beyond 360 image bytes is ignored.
void LoadScoreFileBytes(ScoreTable& table, const unsigned char* data, size_t size);

// The temporary file that Save writes before it replaces records.dat at `path` with it:
// beside it in the same directory, with the process id in its name.
std::string ScoreTempPath(const char* path);

// The file operations a save goes through, one virtual per step so that a test can make
// any of them fail. The defaults are the C runtime's binary I/O and ReplaceFileWith.
class ScoreFileSteps {
 public:
  virtual ~ScoreFileSteps();
  // Creates or truncates the file for binary writing; null on failure.
  virtual std::FILE* Open(const char* path);
  // Returns how many bytes were written.
  virtual size_t Write(std::FILE* file, const unsigned char* data, size_t size);
  virtual bool Flush(std::FILE* file);
  // Closes the file whatever it returns.
  virtual bool Close(std::FILE* file);
  // Replaces `to` with `from` in one step.
  virtual bool Replace(const char* from, const char* to);
};

// Save's work: writes the whole file to ScoreTempPath(path), checking every step, then puts
// it in the place of `path`. On any failure the temporary file is removed and `path` is left
// as it was. Returns whether records.dat now holds the table; false for an empty path.
bool SaveScoreFile(const ScoreTable& table, const char* path, ScoreFileSteps& steps);
