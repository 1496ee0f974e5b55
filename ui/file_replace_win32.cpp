// The one-step replace on Windows, where rename() refuses an existing target.
#include <windows.h>

#include "scores/file_replace.h"

bool ReplaceFileWith(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
