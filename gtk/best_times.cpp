// Where the native program keeps records.dat, and when it reads and writes it.
#include "gtk/best_times.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>

#include "game/run.h"

namespace {

constexpr char kDefaultDataHome[] = "/.local/share";
constexpr char kGameFolder[] = "/zelvo";
constexpr char kScoreFileName[] = "/records.dat";

// `length` leaves out the terminator; text that does not fit is refused whole, with `out` and
// `length` untouched.
bool Append(char (&out)[kScorePathSize], size_t* length, const char* text) {
  const size_t n = std::strlen(text);
  // Equality is refused too, since the terminator needs a byte: in 10 bytes, 6 + 4 fails.
  if (*length + n >= kScorePathSize) return false;
  std::memcpy(out + *length, text, n + 1);
  *length += n;
  return true;
}

}  // namespace

bool BuildDataScorePath(const char* dataHome, const char* home, char (&out)[kScorePathSize]) {
  size_t length = 0;
  out[0] = '\0';
  const bool absolute = dataHome && dataHome[0] == '/';
  // A relative `dataHome` falls back to `home`, so "/h" gives "/h/.local/share"; an absolute one
  // too long fails without trying `home`.
  const bool built = absolute ? Append(out, &length, dataHome)
                              : home && home[0] == '/' && Append(out, &length, home) &&
                                    Append(out, &length, kDefaultDataHome);
  if (!built || !Append(out, &length, kGameFolder) || !Append(out, &length, kScoreFileName)) {
    // Wipes what earlier appends left, so no caller sees half a path.
    out[0] = '\0';
    return false;
  }
  return true;
}

const char* HomeFolder() {
  const char* home = g_getenv("HOME");
  if (home && home[0] == '/') return home;
  const passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_dir : nullptr;
}

void LoadBestTimes() {
  char path[kScorePathSize];
  // On failure `path` is empty, and LoadTable still gets it.
  BuildDataScorePath(g_getenv("XDG_DATA_HOME"), HomeFolder(), path);
  LoadTable(path);
}

void SaveBestTimes() {
  // For an empty path g_path_get_dirname would answer ".", the current folder.
  if (!TablePath()[0]) return;
  char* folder = g_path_get_dirname(TablePath());
  g_mkdir_with_parents(folder, 0755);
  g_free(folder);
  SaveTable();
}

void SaveBestTimesForSessionEnd() { SaveTableForSessionEnd(SaveBestTimes); }
