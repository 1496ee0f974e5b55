// records.dat and its temporary file in memory, behind the file operations of
// scores/file_system.h and the few C library calls scores/ makes on an open file.
#include "web/memory_files.h"

#include <cstdio>
#include <cstring>

#include "scores/file_system.h"

namespace {

struct MemoryFile {
  char path[32];
  bool exists;
  bool unreadable;
  // Made new by CreateHeld and not yet closed: no other open may take it.
  bool held;
  size_t size;
  unsigned char bytes[kMemoryFileSize];
};

// records.dat and records.dat.tmp.
constexpr int kFileCount = 2;
MemoryFile files[kFileCount];

constexpr int kOpenCount = 4;

}  // namespace

// An open file, as the C library's FILE: which file, where it reads or writes, and whether an
// access failed. This page's build has no other C library, so the type is defined here.
struct _IO_FILE {
  MemoryFile* file;
  size_t position;
  bool failed;
};

namespace {

std::FILE opens[kOpenCount];

std::FILE* OpenOf(std::FILE* handle) {
  const long k = handle - opens;
  return k >= 0 && k < kOpenCount && opens[k].file ? handle : nullptr;
}

// The file at `path`, or the free place for one; null when the path is none the page keeps.
MemoryFile* FileAt(const char* path, bool create) {
  MemoryFile* free = nullptr;
  for (MemoryFile& f : files) {
    if (f.path[0] && std::strcmp(f.path, path) == 0) return &f;
    if (!f.path[0] && !free) free = &f;
  }
  if (!create || !free || std::strlen(path) >= sizeof free->path) return nullptr;
  std::memcpy(free->path, path, std::strlen(path) + 1);
  return free;
}

std::FILE* Open(MemoryFile* file) {
  for (std::FILE& open : opens) {
    if (!open.file) {
      open = {file, 0, false};
      return &open;
    }
  }
  return nullptr;
}

void Forget(MemoryFile* file) {
  file->exists = file->unreadable = file->held = false;
  file->size = 0;
}

}  // namespace

void SetStoredRecords(StoredFile state, const unsigned char* data, size_t size) {
  MemoryFile* file = FileAt(kPageScorePath, true);
  Forget(file);
  file->exists = state != StoredFile::kMissing;
  file->unreadable = state == StoredFile::kUnreadable;
  if (state != StoredFile::kPresent) return;
  file->size = size < kMemoryFileSize ? size : kMemoryFileSize;
  std::memcpy(file->bytes, data, file->size);
}

long StoredRecordsSize() {
  const MemoryFile* file = FileAt(kPageScorePath, false);
  return file && file->exists && !file->unreadable ? static_cast<long>(file->size) : -1;
}

const unsigned char* StoredRecordsBytes() { return FileAt(kPageScorePath, true)->bytes; }

// --- scores/file_system.h -------------------------------------------------------------------

std::FILE* OpenForReading(const char* path, FileError* error) {
  MemoryFile* file = FileAt(path, false);
  *error = FileError::kNone;
  if (!file || !file->exists) {
    *error = FileError::kNotFound;
    return nullptr;
  }
  if (file->unreadable || file->held) {
    *error = file->held ? FileError::kBusy : FileError::kOther;
    return nullptr;
  }
  return Open(file);
}

std::FILE* OpenForWriting(const char* path, FileError* error) {
  MemoryFile* file = FileAt(path, true);
  *error = FileError::kNone;
  if (!file || file->unreadable || file->held) {
    *error = file && file->held ? FileError::kBusy : FileError::kOther;
    return nullptr;
  }
  file->exists = true;
  return Open(file);
}

bool CutFile(std::FILE* handle, size_t size) {
  std::FILE* open = OpenOf(handle);
  if (!open || size > open->file->size) return false;
  open->file->size = size;
  return true;
}

std::FILE* CreateHeld(const char* path, FileError* error) {
  MemoryFile* file = FileAt(path, true);
  if (!file || file->exists) {
    *error = file ? FileError::kExists : FileError::kOther;
    return nullptr;
  }
  *error = FileError::kNone;
  file->exists = file->held = true;
  file->size = 0;
  return Open(file);
}

FileError RemoveStaleFile(const char* path) {
  MemoryFile* file = FileAt(path, false);
  if (!file || !file->exists) return FileError::kNone;
  if (file->held) return FileError::kBusy;
  Forget(file);
  return FileError::kNone;
}

bool IsReadOnly(const char*) { return false; }

// One save at a time runs in the page: no held file is ever another's to take away.
FileError PutAside(const char* path, const char*) {
  MemoryFile* file = FileAt(path, false);
  if (file && file->exists) Forget(file);
  return FileError::kNone;
}

bool IsStillAt(std::FILE* handle, const char* path) {
  std::FILE* open = OpenOf(handle);
  return open && open->file->exists && open->file == FileAt(path, false);
}

// The files are in memory, with room for records.dat's longest.
bool LastFailureWasNoSpace() { return false; }

namespace {

// Puts the file `source` in the place of `target`.
void Move(MemoryFile* source, MemoryFile* target) {
  target->exists = true;
  target->unreadable = false;
  target->size = source->size;
  std::memcpy(target->bytes, source->bytes, source->size);
  // The held file goes with its name: the open handle, if any, now writes nowhere that counts.
  for (std::FILE& open : opens)
    if (open.file == source) open.file = target;
  target->held = false;
  Forget(source);
}

}  // namespace

bool ReplaceFileWith(const char* from, const char* to) {
  MemoryFile* source = FileAt(from, false);
  MemoryFile* target = FileAt(to, true);
  if (!source || !source->exists || !target || source == target) return false;
  Move(source, target);
  return true;
}

FileError MoveToNewName(const char* from, const char* to) {
  MemoryFile* source = FileAt(from, false);
  MemoryFile* target = FileAt(to, true);
  if (target && target->exists) return FileError::kExists;
  if (!source || !source->exists || !target || source == target) return FileError::kOther;
  Move(source, target);
  return FileError::kNone;
}

// The files are in memory, written as soon as they are: nothing is left to hand on.
bool SyncFile(std::FILE* handle) { return OpenOf(handle) != nullptr; }
bool SyncFolder(const char*) { return true; }

// The page's files have no links: each is the file its path names.
bool FileBehindLinks(const char* path, char* out, size_t size) {
  const size_t n = std::strlen(path);
  if (n >= size) return false;
  std::memcpy(out, path, n + 1);
  return true;
}

bool RemoveFile(const char* path) {
  MemoryFile* file = FileAt(path, false);
  if (!file || !file->exists) return false;
  Forget(file);
  return true;
}

// Nothing else runs on the page's one thread meanwhile: there is nothing to wait for.
void PauseBriefly() {}

// A page has no executable, and its records.dat is kPageScorePath.
bool ExecutablePath(char* out, size_t size, bool* cut) {
  if (size) out[0] = '\0';
  *cut = false;
  return false;
}

// --- the C library's calls on an open file ---------------------------------------------------

extern "C" {

size_t fread(void* data, size_t size, size_t count, std::FILE* handle) {
  std::FILE* open = OpenOf(handle);
  if (!open || size != 1) return 0;
  const MemoryFile& file = *open->file;
  size_t n = open->position < file.size ? file.size - open->position : 0;
  if (n > count) n = count;
  std::memcpy(data, file.bytes + open->position, n);
  open->position += n;
  return n;
}

size_t fwrite(const void* data, size_t size, size_t count, std::FILE* handle) {
  std::FILE* open = OpenOf(handle);
  if (!open || size != 1) return 0;
  MemoryFile& file = *open->file;
  size_t n = open->position < kMemoryFileSize ? kMemoryFileSize - open->position : 0;
  if (n > count) {
    n = count;
  }
  if (n < count) open->failed = true;  // a disk that is full
  std::memcpy(file.bytes + open->position, data, n);
  open->position += n;
  if (open->position > file.size) file.size = open->position;
  return n;
}

int fflush(std::FILE* handle) { return OpenOf(handle) ? 0 : -1; }

int ferror(std::FILE* handle) {
  const std::FILE* open = OpenOf(handle);
  return !open || open->failed;
}

int fclose(std::FILE* handle) {
  std::FILE* open = OpenOf(handle);
  if (!open) return -1;
  const bool failed = open->failed;
  open->file->held = false;
  open->file = nullptr;
  return failed ? -1 : 0;
}

}  // extern "C"
