// The names in records.dat are text in the Windows program's code page (Windows-1252); the
// toolkit's text is UTF-8. Both front ends keep the same bytes, so a name typed in either
// shows the same in both.
#pragma once

#include <cstddef>

#include "scores/score_table.h"

// A name as the player reads it: a record's bytes of the code page (31 at the most) as UTF-8,
// 3 bytes each at the most, and the NUL.
constexpr size_t kShownNameSize = 3 * kScoreNameMaxLength + 1;

// The UTF-8 text of `length` Windows-1252 bytes, NUL-terminated; `out` takes 3 bytes a
// character and the NUL. A byte that code page leaves undefined shows as U+FFFD.
void Utf8FromCodePage(const char* text, size_t length, char* out, size_t outSize);
// At most `maxLength` Windows-1252 bytes of UTF-8 text, NUL-terminated in `out` (which takes
// maxLength + 1): a character the code page lacks becomes the near letter Windows writes for
// it (Ł as L, ő as o) or, when there is none, '?', as Windows writes it; a malformed
// sequence is one '?' per byte. Returns the count of bytes.
size_t CodePageFromUtf8(const char* text, char* out, size_t maxLength);
// How many bytes of UTF-8 text its first `maxLength` code-page bytes come from, as
// CodePageFromUtf8 reads it: each character, and each byte of a malformed sequence, is one.
size_t Utf8PrefixBytes(const char* text, size_t maxLength);
