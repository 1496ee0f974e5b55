// The calendar clock where the C library's time is 64-bit: every system but 32-bit Windows,
// whose clock is calendar_clock_win32.cpp.
#include <ctime>

#include "game/board.h"

static_assert(sizeof(std::time_t) >= sizeof(int64_t), "the C library's time runs past 2038 here");

int64_t CalendarSeconds() { return static_cast<int64_t>(std::time(nullptr)); }
