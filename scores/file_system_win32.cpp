// records.dat's file operations on Windows. Paths arrive as UTF-8 and go to the system's
// wide-character calls, so a folder whose name lies outside the ANSI code page works too.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "scores/file_system.h"
#include "scores/score_path.h"

namespace {

// A path in UTF-16; twice the limit, so that an over-long one is still seen whole and then
// refused by the system rather than cut here.
constexpr int kWidePathSize = 2 * kScorePathUnits;

bool Widen(const char* path, wchar_t (&out)[kWidePathSize]) {
  return MultiByteToWideChar(CP_UTF8, 0, path, -1, out, kWidePathSize) > 0;
}

FileError ErrorOf(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FileError::kNotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileError::kBusy;
    default:
      return FileError::kOther;
  }
}

// Opens through CreateFileW with the given sharing and hands the handle to the C runtime.
std::FILE* Open(const char* path, DWORD access, DWORD sharing, DWORD disposition,
                FileError* error) {
  *error = FileError::kOther;
  wchar_t wide[kWidePathSize];
  if (!Widen(path, wide)) return nullptr;
  HANDLE handle =
      CreateFileW(wide, access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *error = ErrorOf(GetLastError());
    return nullptr;
  }
  const bool reading = access == GENERIC_READ;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                 _O_BINARY | (reading ? _O_RDONLY : _O_WRONLY));
  if (fd == -1) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, reading ? "rb" : "wb");
  if (file == nullptr) {
    _close(fd);
    return nullptr;
  }
  *error = FileError::kNone;
  return file;
}

}  // namespace

std::FILE* OpenForReading(const char* path, FileError* error) {
  return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, error);
}

std::FILE* OpenForWriting(const char* path, FileError* error) {
  return Open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS, error);
}

std::FILE* OpenHeld(const char* path, FileError* error) {
  // Sharing only deletion lets this process move the file while it holds it open, and
  // keeps every other process from opening it until it is closed.
  return Open(path, GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_ALWAYS, error);
}

bool ReplaceFileWith(const char* from, const char* to) {
  wchar_t wideFrom[kWidePathSize], wideTo[kWidePathSize];
  return Widen(from, wideFrom) && Widen(to, wideTo) &&
         MoveFileExW(wideFrom, wideTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool RemoveFile(const char* path) {
  wchar_t wide[kWidePathSize];
  return Widen(path, wide) && DeleteFileW(wide) != 0;
}

void PauseBriefly() { Sleep(kPauseMilliseconds); }

bool ExecutablePath(char* out, size_t size, bool* cut) {
  wchar_t wide[kScorePathUnits];
  const DWORD length = GetModuleFileNameW(nullptr, wide, kScorePathUnits);
  if (length == 0) return false;
  // The system fills the whole buffer when the path does not fit (and then, on Windows XP,
  // leaves it without a NUL).
  *cut = length >= kScorePathUnits;
  const int units = static_cast<int>(*cut ? kScorePathUnits : length);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, units, out, static_cast<int>(size) - 1,
                                        nullptr, nullptr);
  if (bytes <= 0) return false;
  out[bytes] = '\0';
  return true;
}
