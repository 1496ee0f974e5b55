// Where records.dat lives: beside the executable.
#pragma once

constexpr unsigned kScorePathSize = 260;  // the Windows path buffer, NUL included

// Builds the path of records.dat from the executable's path as GetModuleFileNameA wrote it
// into a 260-byte buffer: `modulePath` and the count it returned. The path is cut just after
// its last backslash and "records.dat" is appended; with no backslash it is "records.dat".
// Returns false and leaves `out` empty ("no file") when the executable's path was cut by the
// buffer (the count is 260) or when the result would not fit in 260 bytes with its NUL.
bool BuildScorePath(const char* modulePath, unsigned returnedLength,
                    char (&out)[kScorePathSize]);
