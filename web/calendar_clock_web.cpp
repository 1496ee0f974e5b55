// The calendar clock on the web page: the browser's, whose milliseconds since 1970 a double
// holds exactly for any date a player meets.
#include "game/board.h"

extern "C" __attribute__((import_module("page"), import_name("calendar_milliseconds"))) double
PageCalendarMilliseconds();

namespace {
constexpr double kMillisecondsPerSecond = 1000;
}

int64_t CalendarSeconds() {
  const double ms = PageCalendarMilliseconds();
  // Whole seconds, rounded down also before 1970.
  int64_t seconds = static_cast<int64_t>(ms / kMillisecondsPerSecond);
  if (static_cast<double>(seconds) * kMillisecondsPerSecond > ms) --seconds;
  return seconds;
}
