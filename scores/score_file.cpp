// records.dat: its bytes, read and written.
#include "scores/score_file.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char kCR = 0x0D;
constexpr unsigned char kLF = 0x0A;

// Writes the whole file and flushes it to the system; false if any of it failed.
bool WriteAll(std::FILE* file, const unsigned char* data, size_t size, ScoreFileSteps& steps) {
  return steps.Write(file, data, size) == size && steps.Flush(file);
}

// records.dat written over itself: the new bytes over the old from the start, flushed, then
// the file cut at their length. Truncating it first would leave an empty file to a save cut
// off before its write.
bool WriteInPlace(const unsigned char* data, size_t size, const char* path, ScoreFileSteps& steps) {
  FileError error;
  std::FILE* file = steps.OpenForWriting(path, &error);
  if (file == nullptr) return false;
  const bool written =
      WriteAll(file, data, size, steps) && steps.Cut(file, size) && steps.Sync(file);
  return steps.Close(file) && written;
}

// Whether a file is at `path` that can be opened.
bool IsThere(const char* path, ScoreFileSteps& steps) {
  FileError error = FileError::kNone;
  std::FILE* file = steps.OpenForReading(path, &error);
  if (file == nullptr) return false;
  steps.Close(file);
  return true;
}

// Makes the temporary file new, removing a stale one first; waits while another save holds it,
// or has just made it. A save that still holds it after every retry has stopped (a copy
// suspended or stopped in a debugger): its file is put aside, which that save sees before it
// replaces anything (WriteScoreFile), and this save makes its own. Null when it cannot be
// made: then records.dat is written in place.
std::FILE* MakeTempFile(const char* temp, ScoreFileSteps& steps) {
  for (int retry = 0;; ++retry) {
    const FileError removal = steps.RemoveStale(temp);
    if (removal == FileError::kNone) {
      FileError error = FileError::kNone;
      std::FILE* file = steps.CreateHeld(temp, &error);
      if (file != nullptr || (error != FileError::kExists && error != FileError::kBusy))
        return file;
    } else if (removal != FileError::kBusy) {
      return nullptr;
    }
    if (retry == kHeldFileRetries) break;
    steps.Pause();
  }
  char aside[kScoreTempPathSize];
  const size_t length = std::strlen(temp);
  std::memcpy(aside, temp, length + 1);
  std::memcpy(aside + length - (sizeof kScoreAsideSuffix - 1), kScoreAsideSuffix,
              sizeof kScoreAsideSuffix);
  if (steps.PutAside(temp, aside) != FileError::kNone) return nullptr;
  FileError error = FileError::kNone;
  return steps.CreateHeld(temp, &error);
}

// Closes the held file and removes it if it is still this save's: another save may have put
// it aside and made its own under the same name.
void LetGo(HeldTempFile& temp, ScoreFileSteps& steps) {
  const bool own = steps.IsStillAt(temp.file, temp.path);
  steps.Close(temp.file);
  temp.file = nullptr;
  if (own) steps.Remove(temp.path);
}

}  // namespace

ScoreImage ImageOfRecords(const ScoreRecord (&records)[kScoreCount]) {
  ScoreImage image;
  for (int k = 0; k < kScoreCount; ++k) {
    unsigned char* at = image.data() + sizeof(ScoreRecord) * k;
    std::memcpy(at, records[k].name, kScoreNameSize);
    const uint32_t bits = static_cast<uint32_t>(records[k].seconds);
    for (int b = 0; b < 4; ++b)
      at[kScoreNameSize + b] = static_cast<unsigned char>(bits >> (8 * b));
  }
  return image;
}

void RecordsFromImage(const ScoreImage& image, ScoreRecord (&records)[kScoreCount]) {
  for (int k = 0; k < kScoreCount; ++k) {
    const unsigned char* at = image.data() + sizeof(ScoreRecord) * k;
    std::memcpy(records[k].name, at, kScoreNameSize);
    uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(at[kScoreNameSize + b]) << (8 * b);
    records[k].seconds = static_cast<int32_t>(bits);  // two's complement, as written
  }
}

size_t EncodeLineEnds(const unsigned char* data, size_t size, unsigned char* out) {
  size_t n = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == kLF) out[n++] = kCR;
    out[n++] = data[i];
  }
  return n;
}

size_t DecodeLineEnds(const unsigned char* data, size_t size, unsigned char* out, size_t capacity) {
  size_t in = 0, n = 0;
  while (in < size && n < capacity) {
    if (data[in] == kCR && in + 1 < size && data[in + 1] == kLF) {
      out[n++] = kLF;
      in += 2;
    } else {
      out[n++] = data[in++];
    }
  }
  return n;
}

size_t ScoreFileBytes(const ScoreTable& table, unsigned char (&out)[kScoreFileMaxSize]) {
  const ScoreImage image = ImageOfRecords(table.records);
  return EncodeLineEnds(image.data(), image.size(), out);
}

void LoadScoreFileBytes(ScoreTable& table, const unsigned char* data, size_t size) {
  ScoreImage image = ImageOfRecords(table.records);
  DecodeLineEnds(data, size, image.data(), image.size());
  RecordsFromImage(image, table.records);
}

bool ScoreTempPath(const char* path, char (&out)[kScoreTempPathSize]) {
  out[0] = '\0';
  const size_t length = std::strlen(path);
  if (length + sizeof kScoreTempSuffix > sizeof out) return false;
  std::memcpy(out, path, length);
  std::memcpy(out + length, kScoreTempSuffix, sizeof kScoreTempSuffix);
  if (PathFits(out)) return true;
  out[0] = '\0';
  return false;
}

ScoreFileSteps::~ScoreFileSteps() {}

std::FILE* ScoreFileSteps::OpenForReading(const char* path, FileError* error) {
  return ::OpenForReading(path, error);
}

size_t ScoreFileSteps::Read(std::FILE* file, unsigned char* data, size_t size, bool* failed) {
  const size_t n = std::fread(data, 1, size, file);
  *failed = std::ferror(file) != 0;
  return n;
}

bool ScoreFileSteps::IsReadOnly(const char* path) { return ::IsReadOnly(path); }

FileError ScoreFileSteps::RemoveStale(const char* path) { return RemoveStaleFile(path); }

std::FILE* ScoreFileSteps::CreateHeld(const char* path, FileError* error) {
  return ::CreateHeld(path, error);
}

std::FILE* ScoreFileSteps::OpenForWriting(const char* path, FileError* error) {
  return ::OpenForWriting(path, error);
}

size_t ScoreFileSteps::Write(std::FILE* file, const unsigned char* data, size_t size) {
  return std::fwrite(data, 1, size, file);
}

bool ScoreFileSteps::Flush(std::FILE* file) { return std::fflush(file) == 0; }

bool ScoreFileSteps::Sync(std::FILE* file) { return SyncFile(file); }

bool ScoreFileSteps::Cut(std::FILE* file, size_t size) { return CutFile(file, size); }

bool ScoreFileSteps::Close(std::FILE* file) { return std::fclose(file) == 0; }

bool ScoreFileSteps::Replace(const char* from, const char* to) { return ReplaceFileWith(from, to); }

FileError ScoreFileSteps::MoveToNew(const char* from, const char* to) {
  return MoveToNewName(from, to);
}

bool ScoreFileSteps::SyncFolder(const char* path) { return ::SyncFolder(path); }

FileError ScoreFileSteps::PutAside(const char* path, const char* aside) {
  return ::PutAside(path, aside);
}

bool ScoreFileSteps::IsStillAt(std::FILE* file, const char* path) { return ::IsStillAt(file, path); }

bool ScoreFileSteps::NoSpace() { return LastFailureWasNoSpace(); }

bool ScoreFileSteps::Remove(const char* path) { return RemoveFile(path); }

void ScoreFileSteps::Pause() { PauseBriefly(); }

bool ScoreFileSteps::BehindLinks(const char* path, char (&out)[kScorePathSize]) {
  return FileBehindLinks(path, out, sizeof out);
}

ScoreLoad LoadScoreFile(ScoreTable& table, const char* path, ScoreFileSteps& steps) {
  if (path == nullptr || path[0] == '\0') return ScoreLoad::kMissing;
  FileError error = FileError::kNone;
  std::FILE* file = steps.OpenForReading(path, &error);
  if (file == nullptr)
    return error == FileError::kNotFound ? ScoreLoad::kMissing : ScoreLoad::kUnreadable;
  unsigned char data[kScoreFileMaxSize];
  bool failed = false;
  const size_t size = steps.Read(file, data, sizeof data, &failed);
  steps.Close(file);
  if (failed) return ScoreLoad::kUnreadable;
  LoadScoreFileBytes(table, data, size);
  return ScoreLoad::kLoaded;
}

void HoldTempFile(const char* path, HeldTempFile& temp, ScoreFileSteps& steps) {
  temp.file = ScoreTempPath(path, temp.path) ? MakeTempFile(temp.path, steps) : nullptr;
}

void ReleaseTempFile(HeldTempFile& temp, ScoreFileSteps& steps) {
  if (temp.file != nullptr) LetGo(temp, steps);
}

bool WriteScoreFile(const ScoreTable& table, const char* path, HeldTempFile& temp,
                    ScoreFileSteps& steps, bool* appeared, bool* overtaken) {
  unsigned char bytes[kScoreFileMaxSize];
  const size_t size = ScoreFileBytes(table, bytes);
  if (temp.file == nullptr) return WriteInPlace(bytes, size, path, steps);

  // Still held while it is put in place, so no other save can take it over meanwhile; on the
  // disk before it is, so a power cut cannot leave the name on an empty file.
  const bool written = WriteAll(temp.file, bytes, size, steps) && steps.Sync(temp.file);
  const bool noSpace = !written && steps.NoSpace();
  if (!steps.IsStillAt(temp.file, temp.path)) {
    // This save stopped so long that another one, waiting for it, put its file aside and
    // wrote records.dat itself: the table here, made from what was read before, replaces
    // nothing. The save begins again, from the file as it is now.
    steps.Close(temp.file);
    temp.file = nullptr;
    if (overtaken) *overtaken = true;
    return false;
  }
  const FileError moved = !written                         ? FileError::kOther
                          : appeared                       ? steps.MoveToNew(temp.path, path)
                          : steps.Replace(temp.path, path) ? FileError::kNone
                                                           : FileError::kOther;
  if (moved == FileError::kNone) {
    steps.Close(temp.file);  // everything was flushed before the replace
    temp.file = nullptr;
    steps.SyncFolder(path);
    return true;
  }
  if (moved != FileError::kNone && written && !steps.IsStillAt(temp.file, temp.path)) {
    // Stopped on its way into the replace for longer than another copy waits: that one put
    // this file aside and saved, so there was nothing left to move. The table here, made from
    // what was read before, is written nowhere; the save begins again, from the file as it is.
    steps.Close(temp.file);
    temp.file = nullptr;
    if (overtaken) *overtaken = true;
    return false;
  }
  if (moved == FileError::kExists) *appeared = true;
  // A replace refused, or no room for a new file (a full disk, where the bytes of the file
  // already there need no new room): written in place while the temporary file still holds
  // off other saves. A records.dat still to be made needs room: the save is lost then.
  const bool inPlace = moved != FileError::kExists &&
                       (written || (noSpace && !appeared && IsThere(path, steps))) &&
                       WriteInPlace(bytes, size, path, steps);
  ReleaseTempFile(temp, steps);
  return inPlace;  // an I/O error, or a disk too full even for that: the old file stays
}

bool SaveScoreFile(const ScoreTable& table, const char* path, ScoreFileSteps& steps) {
  if (path == nullptr || path[0] == '\0') return false;
  // Windows refuses to replace or write a read-only file; so does the game, everywhere.
  if (steps.IsReadOnly(path)) return false;
  HeldTempFile temp;
  HoldTempFile(path, temp, steps);
  return WriteScoreFile(table, path, temp, steps);
}

ScoreLoad ScoreTable::Load(const char* path) {
  ScoreFileSteps steps;
  return LoadScoreFile(*this, path, steps);
}

void ScoreTable::Save(const char* path) const {
  ScoreFileSteps steps;
  SaveScoreFile(*this, path, steps);
}
