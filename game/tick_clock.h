// The timer's ticks on a monotonic clock: due on whole periods from the game's start, so a
// late firing puts off none of the ticks after it.
#pragma once

#include <cstdint>

// Where a run of ticks stands at `now`, both times on one monotonic clock in microseconds.
struct TickSchedule {
  // The ticks due since `start`: the whole periods gone by.
  int64_t due;
  // Microseconds from `now` to the next tick: at least 1, and one period at most once the
  // start has come.
  int64_t delay;
};

TickSchedule ScheduleAt(int64_t start, int64_t now, int64_t periodMicroseconds);
