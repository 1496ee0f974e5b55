// The page's files: records.dat and its temporary file, kept in memory. The page's script
// puts the bytes it keeps in the browser's storage into records.dat before the game reads it,
// and takes them back after the game has written it; scores/ reads and writes them through the
// same file operations as on the desktop (scores/file_system.h).
#pragma once

#include <cstddef>

// The name the page's records.dat goes by.
constexpr char kPageScorePath[] = "records.dat";
// The most bytes a file holds: records.dat's longest, and the most that a read can use.
constexpr size_t kMemoryFileSize = 720;

// What the browser's storage holds: nothing, records.dat's bytes, or something that cannot be
// read as them (storage the browser refuses, or a value that is not a file's bytes).
enum class StoredFile { kMissing, kPresent, kUnreadable };

// records.dat as the storage holds it; `size` bytes of `data` when present (at most
// kMemoryFileSize are kept, as a read takes no more).
void SetStoredRecords(StoredFile state, const unsigned char* data, size_t size);
// records.dat's bytes as the game left them, and their count; -1 when there is no file.
long StoredRecordsSize();
const unsigned char* StoredRecordsBytes();
