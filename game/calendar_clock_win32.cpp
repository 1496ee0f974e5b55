// The calendar clock on Windows: the system time as a file time, 100-nanosecond ticks since
// 1601 in 64 bits. The C runtime's time() of this build is 32-bit and fails from 2038 on.
#include <windows.h>

#include "game/board.h"

namespace {

constexpr uint64_t kTicksPerSecond = 10000000;
// From 1601-01-01 to 1970-01-01: 369 years, 89 of them leap years.
constexpr int64_t kSecondsFrom1601To1970 = (369 * 365 + 89) * 86400LL;

}  // namespace

int64_t CalendarSeconds() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return static_cast<int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
}
