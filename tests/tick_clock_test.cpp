// Ticks due on whole seconds from a start: the count and the delay to the next, and a long
// run of late firings that keeps the count of seconds played.
#include "game/tick_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int64_t kSecond = 1000000;
// Any point of a monotonic clock: its zero is not the game's start.
constexpr int64_t kStart = 7 * 24 * 3600 * kSecond + 123457;

TEST(TickClock, TheTicksDueAndTheDelayToTheNext) {
  struct Case {
    int64_t sinceStart, due, delay;
  } const cases[] = {
      {0, 0, kSecond},
      {1, 0, kSecond - 1},
      {kSecond - 1, 0, 1},
      {kSecond, 1, kSecond},
      {kSecond + 1500, 1, kSecond - 1500},  // a late firing waits only for the rest
      {2 * kSecond + kSecond / 2, 2, kSecond / 2},
      {-5, 0, kSecond + 5},  // read before the start: nothing due yet
      {int64_t{2147483647} * kSecond + 1, 2147483647, kSecond - 1},
  };
  for (const Case& c : cases) {
    const TickSchedule s = ScheduleAt(kStart, kStart + c.sinceStart, kSecond);
    EXPECT_EQ(s.due, c.due) << c.sinceStart;
    EXPECT_EQ(s.delay, c.delay) << c.sinceStart;
  }
}

TEST(TickClock, AThousandLateFiringsCountAThousandSeconds) {
  // A front end that counts the ticks due at each firing and arms the next for the delay it
  // is given; every firing comes 1.2 to 1.5 ms late, and two come more than a second late.
  int64_t now = kStart, shown = 0, firings = 0;
  while (true) {
    const TickSchedule s = ScheduleAt(kStart, now, kSecond);
    shown = s.due;
    const int64_t late = firings == 300   ? 1700000
                         : firings == 700 ? 3200000
                                          : 1200 + (firings * 37) % 301;
    const int64_t next = now + s.delay + late;
    if (next > kStart + 1000 * kSecond + kSecond / 2) break;
    now = next;
    ++firings;
  }
  EXPECT_EQ(shown, 1000);
  EXPECT_LT(firings, 1000);  // the late ones each brought two or more ticks at once
}

}  // namespace
