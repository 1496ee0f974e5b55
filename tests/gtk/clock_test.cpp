// The native game's clock and its text, in the test's own process on the test display: ticks
// due on whole seconds from the game's start however late one comes, and the count's text
// inside its strip for every count the table can store.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <limits>

#include "game/game_state.h"
#include "game/globals.h"
#include "game/layout.h"
#include "gtk/game_window.h"
#include "gtk/main_window.h"
#include "gtk/skin.h"
#include "tests/gtk/main_window_fixture.h"

namespace {

using NativeClock = MainWindowTest;

// Runs the main loop until `until` on the monotonic clock.
void RunUntil(gint64 until) {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  const gint64 left = until - g_get_monotonic_time();
  g_timeout_add(
      left > 0 ? static_cast<guint>(left / 1000) : 0,
      [](gpointer l) {
        g_main_loop_quit(static_cast<GMainLoop*>(l));
        return G_SOURCE_REMOVE;
      },
      loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
}

TEST_F(NativeClock, ALateTickPutsOffNoneOfTheNext) {
  const gint64 start = g_get_monotonic_time();
  StartGame(AsGameWindow(window_));
  // The program is busy for 1.6 s: the first tick comes 0.6 s late.
  g_usleep(1600 * 1000);
  // The second is due at 2 s all the same.
  RunUntil(start + 2300 * 1000);
  EXPECT_EQ(gameState.elapsedSeconds, 2);
}

// The first and last columns of the timer strip where the count's box shows, in a full paint.
struct BoxSpan {
  int first = -1, last = -1;
};

BoxSpan PaintedBox(int32_t count) {
  gameState.running = true;
  gameState.elapsedSeconds = count;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWindowWidth, kWindowHeight);
  cairo_t* cr = cairo_create(surface);
  PaintWindow(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // kTimerTextBackground is a COLORREF, 0x00BBGGRR; the surface's pixels are 0x00RRGGBB.
  const uint32_t box = ((kTimerTextBackground & 0xFF) << 16) | (kTimerTextBackground & 0xFF00) |
                       ((kTimerTextBackground >> 16) & 0xFF);
  BoxSpan span;
  for (int x = kTimerLeft; x < kTimerRight; ++x)
    for (int y = kTimerTop; y < kTimerBottom; ++y) {
      const uint32_t pixel =
          *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF;
      if (pixel != box) continue;
      if (span.first < 0) span.first = x;
      span.last = x;
    }
  cairo_surface_destroy(surface);
  return span;
}

TEST_F(NativeClock, TheCountsTextFitsItsStripAtEveryCount) {
  const int32_t counts[] = {0, 9999, 10000, 99999, std::numeric_limits<int32_t>::max()};
  for (int32_t count : counts) {
    const BoxSpan span = PaintedBox(count);
    EXPECT_GT(span.first, kTimerLeft) << count;
    EXPECT_LT(span.last, kTimerRight - 1) << count;
  }
  gameState.running = false;
}

}  // namespace
