// Where records.dat lives: beside the executable.
#pragma once

#include <climits>
#include <cstddef>

// The Windows path limit: 260 UTF-16 units, the terminating NUL included.
constexpr size_t kScorePathUnits = 260;
#ifdef _WIN32
// The bytes a path within that limit takes as UTF-8 text, its NUL included: a unit takes at
// most three bytes, and a character of two units (a surrogate pair) takes four.
constexpr size_t kScorePathSize = 3 * kScorePathUnits;
#else
// Elsewhere a path is bytes, as many as the system takes, its NUL included.
constexpr size_t kScorePathSize = PATH_MAX;
#endif

// Whether the system takes `path` (UTF-8): on Windows, within kScorePathUnits with its NUL;
// elsewhere, within kScorePathSize bytes.
bool PathFits(const char* path);

// How many UTF-16 units the UTF-8 text takes: one for each character, two for each character
// beyond the Basic Multilingual Plane.
size_t PathUnits(const char* text);

// Builds the path of records.dat from the executable's full path (UTF-8): it is cut just
// after its last backslash and "records.dat" is appended; with no backslash it is
// "records.dat". Returns false and leaves `out` empty ("no file") when the executable's path
// was cut by the system's buffer, or when the result would not fit in kScorePathUnits with
// its NUL.
bool BuildScorePath(const char* modulePath, bool modulePathCut, char (&out)[kScorePathSize]);
// Builds the path of records.dat from the running executable's own (ExecutablePath), as
// BuildScorePath does; `out` is left empty when there is no folder to keep the times in.
bool FindScorePath(char (&out)[kScorePathSize]);
