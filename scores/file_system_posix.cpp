// records.dat's file operations where the system is POSIX: paths are bytes, rename()
// replaces an existing target in one step, and a held file is one with an exclusive record lock.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "scores/file_system.h"
#include "scores/score_path.h"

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

// The exclusive lock of the byte at kSaveLockOffset, on the open file description itself, so
// no other descriptor of the file closed meanwhile drops it; it meets the Windows program's
// LockFileEx under Wine, which is a record lock of the same byte. Taken at once or not at all.
bool HoldSaveLock(int fd) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kSaveLockOffset;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether the open file is the one at `path` itself (not a link to it, not one put there since).
bool IsAt(int fd, const char* path) {
  struct stat opened, named;
  return fstat(fd, &opened) == 0 && lstat(path, &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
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
  // Another save may have taken it for a stale one and removed it before it was held.
  // Where the file system has no record locks the name alone holds it, as among native copies.
  const bool refused = !HoldSaveLock(fd) && (errno == EAGAIN || errno == EACCES);
  if (refused || !IsAt(fd, path)) {
    close(fd);
    errno = EWOULDBLOCK;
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
  const int fd = open(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileError::kNone : FileError::kOther;
  FileError result = FileError::kOther;
  if (!HoldSaveLock(fd) && (errno == EAGAIN || errno == EACCES)) {
    result = FileError::kBusy;
  } else if (IsAt(fd, path)) {
    result = unlink(path) == 0 || errno == ENOENT ? FileError::kNone : FileError::kOther;
  } else {
    result = FileError::kBusy;  // another save put its own file there meanwhile
  }
  close(fd);
  return result;
}

FileError PutAside(const char* path, const char* aside) {
  struct stat there;
  if (lstat(path, &there) != 0) return errno == ENOENT ? FileError::kNone : FileError::kOther;
  if (S_ISDIR(there.st_mode)) return FileError::kOther;
  // The rename takes it from `path` in one step even while its save holds it open (and
  // locked): that save's own check before its replace then finds another file, or none.
  if (std::rename(path, aside) != 0) return errno == ENOENT ? FileError::kNone : FileError::kOther;
  unlink(aside);
  return FileError::kNone;
}

bool IsStillAt(std::FILE* file, const char* path) { return IsAt(fileno(file), path); }

bool LastFailureWasNoSpace() { return errno == ENOSPC || errno == EDQUOT; }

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

bool FileBehindLinks(const char* path, char* out, size_t size) {
  if (std::strlen(path) >= size) return false;
  std::strcpy(out, path);
  for (int hop = 0; hop < kLinkHops; ++hop) {
    char target[kScorePathSize];
    const ssize_t length = readlink(out, target, sizeof target);
    if (length < 0) return true;  // not a link (or nothing there): the file itself
    if (static_cast<size_t>(length) >= sizeof target) return false;
    target[length] = '\0';
    if (target[0] == '/') {
      if (static_cast<size_t>(length) >= size) return false;
      std::strcpy(out, target);
      continue;
    }
    // A relative link leads from the link's own folder.
    char folder[kScorePathSize];
    if (!FolderOf(out, folder)) return false;
    const int written = snprintf(out, size, "%s/%s", folder, target);
    if (written < 0 || static_cast<size_t>(written) >= size) return false;
  }
  return true;  // a loop of links: what is there cannot be opened, so nothing is written
}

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
