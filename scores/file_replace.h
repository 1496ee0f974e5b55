// Replacing one file with another in a single step, the one thing a save needs from the
// operating system that the C runtime cannot do the same way everywhere.
#pragma once

// Puts the file `from` in the place of `to`, replacing `to` if it exists, in one step: `to`
// is then either the old file or the whole new one. On failure both stay as they were.
bool ReplaceFileWith(const char* from, const char* to);
