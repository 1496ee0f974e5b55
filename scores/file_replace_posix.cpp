// The one-step replace where rename() already replaces an existing target atomically.
#include "scores/file_replace.h"

#include <cstdio>

bool ReplaceFileWith(const char* from, const char* to) { return std::rename(from, to) == 0; }
