// The arithmetic of ticks due on whole periods from a start.
#include "game/tick_clock.h"

TickSchedule ScheduleAt(int64_t start, int64_t now, int64_t periodMicroseconds) {
  const int64_t gone = now - start;
  // A clock read before the start has nothing due yet, and waits for the first period.
  const int64_t due = gone > 0 ? gone / periodMicroseconds : 0;
  return {due, (due + 1) * periodMicroseconds - gone};
}
