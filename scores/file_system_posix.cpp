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
    case EEXIST:
    case ELOOP:  // a link where a new file was to be made (O_NOFOLLOW)
      return FileError::kExists;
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
  // Not truncated: a save cut short leaves the old bytes where the new ones did not reach.
  const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return Opened(nullptr, error);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return Opened(file, error);
}

bool CutFile(std::FILE* file, size_t size) {
  return ftruncate(fileno(file), static_cast<off_t>(size)) == 0;
}

std::FILE* CreateHeld(const char* path, FileError* error) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Opened(nullptr, error);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {  // another save takes it for a stale one
    const int number = errno;
    close(fd);
    errno = number;
    return Opened(nullptr, error);
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return Opened(file, error);
}

FileError RemoveStaleFile(const char* path) {
  struct stat link;
  if (lstat(path, &link) != 0) return errno == ENOENT ? FileError::kNone : FileError::kOther;
  if (S_ISLNK(link.st_mode)) return unlink(path) == 0 ? FileError::kNone : FileError::kOther;
  if (!S_ISREG(link.st_mode)) return FileError::kOther;
  // A file another save holds is not stale: that save has it locked.
  const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileError::kNone : FileError::kOther;
  FileError result = FileError::kOther;
  struct stat opened;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    result = errno == EWOULDBLOCK ? FileError::kBusy : FileError::kOther;
  } else if (fstat(fd, &opened) == 0 && lstat(path, &link) == 0 && opened.st_dev == link.st_dev &&
             opened.st_ino == link.st_ino) {
    result = unlink(path) == 0 || errno == ENOENT ? FileError::kNone : FileError::kOther;
  } else {
    result = FileError::kBusy;  // another save put its own file there meanwhile
  }
  close(fd);
  return result;
}

bool IsReadOnly(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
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
