// records.dat's file operations where the system is POSIX: paths are bytes, rename()
// replaces an existing target in one step, and a held file is one with an exclusive lock.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "scores/file_system.h"

namespace {

FileError ErrorOf(int number) {
  switch (number) {
    case ENOENT:
    case ENOTDIR:
      return FileError::kNotFound;
    case EWOULDBLOCK:
      return FileError::kBusy;
    default:
      return FileError::kOther;
  }
}

std::FILE* Opened(std::FILE* file, FileError* error) {
  *error = file ? FileError::kNone : ErrorOf(errno);
  return file;
}

}  // namespace

std::FILE* OpenForReading(const char* path, FileError* error) {
  return Opened(std::fopen(path, "rb"), error);
}

std::FILE* OpenForWriting(const char* path, FileError* error) {
  return Opened(std::fopen(path, "wb"), error);
}

std::FILE* OpenHeld(const char* path, FileError* error) {
  // Not truncated on opening: another process may hold it; only its holder empties it.
  const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return Opened(nullptr, error);
  struct stat st;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &st) != 0 ||
      (S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0)) {
    const int number = errno;
    close(fd);
    errno = number;
    return Opened(nullptr, error);
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return Opened(file, error);
}

bool ReplaceFileWith(const char* from, const char* to) { return std::rename(from, to) == 0; }

bool RemoveFile(const char* path) { return std::remove(path) == 0; }

void PauseBriefly() {
  const timespec moment = {0, kPauseMilliseconds * 1000L * 1000L};
  nanosleep(&moment, nullptr);
}

bool ExecutablePath(char* out, size_t size, bool* cut) {
  const ssize_t length = readlink("/proc/self/exe", out, size);
  if (length <= 0) return false;
  *cut = static_cast<size_t>(length) >= size;
  out[*cut ? size - 1 : static_cast<size_t>(length)] = '\0';
  return true;
}
