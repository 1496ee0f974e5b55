// records.dat's file operations where the system is POSIX: paths are bytes, rename()
// replaces an existing target in one step, and a held file is one with an exclusive lock.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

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

// Opens without waiting for a reader or writer at the other end of a FIFO, or a device, and
// keeps the descriptor only for a plain file; -1 (errno set) otherwise.
int OpenPlainFile(const char* path, int flags) {
  const int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::FILE* Streamed(int fd, const char* mode, FileError* error) {
  if (fd < 0) return Opened(nullptr, error);
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) close(fd);
  return Opened(file, error);
}

// The folder part of `path`, "." when it has none.
bool FolderOf(const char* path, char (&out)[kScorePathSize]) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::strcpy(out, ".");
    return true;
  }
  const size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
  if (length >= sizeof out) return false;
  std::memcpy(out, path, length);
  out[length] = '\0';
  return true;
}

// How many links a save follows from records.dat, as the system does (its ELOOP limit).
constexpr int kLinkHops = 40;

// The lock of one byte at kSaveLockOffset, on the open file description itself, so closing
// another descriptor of the file (a read of it) keeps it; it meets the Windows program's
// LockFileEx under Wine, which is a record lock of the same byte.
bool SetSaveLock(int fd, short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kSaveLockOffset;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

std::FILE* OpenForReading(const char* path, FileError* error) {
  return Streamed(OpenPlainFile(path, O_RDONLY), "rb", error);
}

std::FILE* OpenForWriting(const char* path, FileError* error) {
  // Not truncated: a save cut short leaves the old bytes where the new ones did not reach.
  return Streamed(OpenPlainFile(path, O_WRONLY | O_CREAT), "wb", error);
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

bool ReplaceFileWith(const char* from, const char* to) {
  struct stat old;
  if (stat(to, &old) == 0 && S_ISREG(old.st_mode)) chmod(from, old.st_mode & 0777);
  return std::rename(from, to) == 0;
}

FileError MoveToNewName(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return FileError::kNone;
  if (errno == EEXIST) return FileError::kExists;
  if (errno != EINVAL && errno != ENOSYS) return FileError::kOther;
  // A file system without that rename: a second name, which cannot be made over another.
  if (link(from, to) != 0) return errno == EEXIST ? FileError::kExists : FileError::kOther;
  unlink(from);
  return FileError::kNone;
}

bool SyncFile(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool SyncFolder(const char* path) {
  char folder[kScorePathSize];
  if (!FolderOf(path, folder)) return false;
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

bool FileBehindLinks(const char* path, char (&out)[kScorePathSize]) {
  if (std::strlen(path) >= sizeof out) return false;
  std::strcpy(out, path);
  for (int hop = 0; hop < kLinkHops; ++hop) {
    char target[kScorePathSize];
    const ssize_t length = readlink(out, target, sizeof target);
    if (length < 0) return true;  // not a link (or nothing there): the file itself
    if (static_cast<size_t>(length) >= sizeof target) return false;
    target[length] = '\0';
    if (target[0] == '/') {
      std::strcpy(out, target);
      continue;
    }
    // A relative link leads from the link's own folder.
    char folder[kScorePathSize];
    if (!FolderOf(out, folder)) return false;
    const int written = snprintf(out, sizeof out, "%s/%s", folder, target);
    if (written < 0 || static_cast<size_t>(written) >= sizeof out) return false;
  }
  return true;  // a loop of links: what is there cannot be opened, so nothing is written
}

FileError LockForSaving(const char* path, SaveLock* lock) {
  const int fd = OpenPlainFile(path, O_RDWR);
  if (fd < 0) return errno == ENOENT ? FileError::kNotFound : FileError::kOther;
  if (!SetSaveLock(fd, F_WRLCK)) {
    const bool busy = errno == EAGAIN || errno == EACCES;
    close(fd);
    return busy ? FileError::kBusy : FileError::kOther;
  }
  // A save that held it before may have put a new file at `path`: this one is then no longer
  // records.dat, and the new one is to be locked.
  struct stat locked, named;
  if (fstat(fd, &locked) != 0 || stat(path, &named) != 0 || locked.st_dev != named.st_dev ||
      locked.st_ino != named.st_ino) {
    close(fd);
    return FileError::kBusy;
  }
  *lock = fd;
  return FileError::kNone;
}

void UnlockSaving(SaveLock lock) { close(static_cast<int>(lock)); }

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
