// records.dat's file operations on Windows. Paths arrive as UTF-8 and go to the system's
// wide-character calls, so a folder whose name lies outside the ANSI code page works too.
#include <windows.h>
#include <winternl.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>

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
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileError::kExists;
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

// What the two calls of the system's native layer take: a handle, its status block, a buffer,
// its size, and what the buffer holds. Both are in every Windows since NT.
using NtFileFunction = LONG(WINAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG, int);
constexpr int kFileNameInformation = 9;
constexpr int kFileDispositionInformation = 13;

// Whether the file is removed when its last handle closes.
struct FileDisposition {
  BOOLEAN deleteFile;
};

NtFileFunction NtFileCall(const char* name) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return nullptr;
  // Through the generic function type, which any function pointer may pass.
  return reinterpret_cast<NtFileFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(ntdll, name)));
}

// The path of an open file or folder below its drive, as the system has it, with a NUL.
bool NameOfOpen(HANDLE handle, wchar_t (&out)[kWidePathSize]) {
  struct {
    ULONG length;  // in bytes
    wchar_t name[kWidePathSize];
  } info;
  IO_STATUS_BLOCK status;
  const auto query = NtFileCall("NtQueryInformationFile");
  if (!query || query(handle, &status, &info, sizeof info, kFileNameInformation) < 0) return false;
  const size_t units = info.length / sizeof(wchar_t);
  if (units >= kWidePathSize) return false;
  for (size_t i = 0; i < units; ++i) out[i] = info.name[i];
  out[units] = L'\0';
  return true;
}

// Whether the open file's name is its folder's name and then the last part of `path`: it was
// reached by its own name, not through a link.
bool OpenUnderItsOwnName(HANDLE file, const wchar_t* path) {
  const wchar_t* last = path;
  for (const wchar_t* at = path; *at; ++at)
    if (*at == L'\\' || *at == L'/') last = at + 1;
  wchar_t folder[kWidePathSize] = L".";
  if (last != path) {
    const size_t length = static_cast<size_t>(last - path);
    for (size_t i = 0; i < length; ++i) folder[i] = path[i];
    folder[length] = L'\0';
  }
  HANDLE opened = CreateFileW(folder, FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  wchar_t folderName[kWidePathSize], fileName[kWidePathSize];
  const bool named = NameOfOpen(opened, folderName) && NameOfOpen(file, fileName);
  CloseHandle(opened);
  if (!named) return false;
  wchar_t expected[2 * kWidePathSize];
  size_t n = 0;
  for (const wchar_t* at = folderName; *at; ++at) expected[n++] = *at;
  if (n == 0 || expected[n - 1] != L'\\') expected[n++] = L'\\';
  for (const wchar_t* at = last; *at && n + 1 < 2 * kWidePathSize; ++at) expected[n++] = *at;
  expected[n] = L'\0';
  return lstrcmpiW(expected, fileName) == 0;
}

// The system's handle of a file the C runtime holds.
HANDLE HandleOf(std::FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }

}  // namespace

std::FILE* OpenForReading(const char* path, FileError* error) {
  return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, error);
}

std::FILE* OpenForWriting(const char* path, FileError* error) {
  // Opened, not truncated: a save cut short leaves the old bytes where the new did not reach.
  return Open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS, error);
}

bool CutFile(std::FILE* file, size_t size) {
  return _chsize(_fileno(file), static_cast<long>(size)) == 0;
}

std::FILE* CreateHeld(const char* path, FileError* error) {
  // Sharing only deletion lets this process move the file while it holds it open, and
  // keeps every other Windows process from opening it until it is closed; the lock keeps the
  // native program's saves off it too.
  std::FILE* file = Open(path, GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_NEW, error);
  if (file == nullptr) return nullptr;
  OVERLAPPED at = {};
  at.Offset = kSaveLockOffset;
  if (!LockFileEx(HandleOf(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                  &at) &&
      GetLastError() == ERROR_LOCK_VIOLATION) {
    std::fclose(file);  // a native save took it for a stale one, and removes it
    *error = FileError::kBusy;
    return nullptr;
  }
  return file;
}

FileError RemoveStaleFile(const char* path) {
  wchar_t wide[kWidePathSize];
  if (!Widen(path, wide)) return FileError::kOther;
  // Opened with no sharing, so a file that another save holds open is refused (kBusy) rather
  // than removed under it; the link itself rather than what it leads to; never a folder.
  HANDLE handle = CreateFileW(wide, DELETE | GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const FileError error = ErrorOf(GetLastError());
    if (error == FileError::kNotFound) return FileError::kNone;
    return error == FileError::kBusy ? FileError::kBusy : FileError::kOther;
  }
  // Under Wine the native program's hold is its lock, which no sharing shows.
  OVERLAPPED at = {};
  at.Offset = kSaveLockOffset;
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) &&
      GetLastError() == ERROR_LOCK_VIOLATION) {
    CloseHandle(handle);
    return FileError::kBusy;
  }
  // Under Wine a Unix link opens as the file it leads to, and removing it would remove that
  // file; the open file's name then is that file's. Only a file under its own name is removed.
  bool removed = false;
  if (OpenUnderItsOwnName(handle, wide)) {
    FileDisposition disposition = {TRUE};
    IO_STATUS_BLOCK status;
    const auto set = NtFileCall("NtSetInformationFile");
    removed = set && set(handle, &status, &disposition, sizeof disposition,
                         kFileDispositionInformation) >= 0;
  }
  CloseHandle(handle);
  return removed ? FileError::kNone : FileError::kOther;
}

FileError PutAside(const char* path, const char* aside) {
  wchar_t wide[kWidePathSize], wideAside[kWidePathSize];
  if (!Widen(path, wide) || !Widen(aside, wideAside)) return FileError::kOther;
  const DWORD attributes = GetFileAttributesW(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return ErrorOf(GetLastError()) == FileError::kNotFound ? FileError::kNone : FileError::kOther;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileError::kOther;
  // A held file shares deletion, so it can be moved while its save holds it open. Removed
  // there, it goes once that save closes it; the native program's holds share everything.
  if (!MoveFileExW(wide, wideAside, MOVEFILE_REPLACE_EXISTING))
    return ErrorOf(GetLastError()) == FileError::kNotFound ? FileError::kNone : FileError::kOther;
  DeleteFileW(wideAside);
  return FileError::kNone;
}

bool IsStillAt(std::FILE* file, const char* path) {
  wchar_t wide[kWidePathSize];
  if (!Widen(path, wide)) return false;
  // Reading attributes only meets no file's sharing, a held file's included.
  HANDLE named = CreateFileW(wide, FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return ErrorOf(GetLastError()) != FileError::kNotFound;
  BY_HANDLE_FILE_INFORMATION open = {}, there = {};
  const bool known = GetFileInformationByHandle(HandleOf(file), &open) &&
                     GetFileInformationByHandle(named, &there);
  CloseHandle(named);
  if (!known) return true;  // a file system that does not tell: taken as the same file
  // Wine gives a file it has renamed while open the volume serial number 0.
  const bool sameVolume = open.dwVolumeSerialNumber == there.dwVolumeSerialNumber ||
                          open.dwVolumeSerialNumber == 0 || there.dwVolumeSerialNumber == 0;
  return sameVolume && open.nFileIndexHigh == there.nFileIndexHigh &&
         open.nFileIndexLow == there.nFileIndexLow;
}

bool LastFailureWasNoSpace() {
  // The C runtime turns ERROR_DISK_FULL, and a write the system took only part of, into ENOSPC.
  const DWORD code = GetLastError();
  return errno == ENOSPC || code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL;
}

bool IsReadOnly(const char* path) {
  wchar_t wide[kWidePathSize];
  if (!Widen(path, wide)) return false;
  const DWORD attributes = GetFileAttributesW(wide);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
         !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReplaceFileWith(const char* from, const char* to) {
  wchar_t wideFrom[kWidePathSize], wideTo[kWidePathSize];
  return Widen(from, wideFrom) && Widen(to, wideTo) &&
         MoveFileExW(wideFrom, wideTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

FileError MoveToNewName(const char* from, const char* to) {
  wchar_t wideFrom[kWidePathSize], wideTo[kWidePathSize];
  if (!Widen(from, wideFrom) || !Widen(to, wideTo)) return FileError::kOther;
  if (MoveFileExW(wideFrom, wideTo, MOVEFILE_WRITE_THROUGH)) return FileError::kNone;
  return ErrorOf(GetLastError()) == FileError::kExists ? FileError::kExists : FileError::kOther;
}

bool SyncFile(std::FILE* file) {
  return std::fflush(file) == 0 && FlushFileBuffers(HandleOf(file)) != 0;
}

// A folder cannot be flushed on Windows; MOVEFILE_WRITE_THROUGH already has each move reach
// the disk before it returns.
bool SyncFolder(const char*) { return true; }

// Windows programs see no Unix links, and the system's own links lead where the system opens:
// records.dat is the path itself.
bool FileBehindLinks(const char* path, char* out, size_t size) {
  const size_t length = std::strlen(path);
  if (length >= size) return false;
  std::memcpy(out, path, length + 1);
  return true;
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
