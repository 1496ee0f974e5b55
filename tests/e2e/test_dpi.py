"""zelvo.exe on a screen of 192 DPI (the Wine prefix's LogPixels), on a bare screen of its own:
a drag following the pointer to the pixel, from an odd screen pixel, the window kept where it
was taken rather than at a whole square. (The window, the lit buttons, the arrow pointers and a
whole game won at this DPI are tested for both programs in tests/shared/test_scale.py; the
other modules run at 96 DPI, where the program draws exactly as it always has.)"""

import harness
from harness import windows

WIDTH, HEIGHT = harness.WINDOW_SIZE


class HighDpiTest(windows.ScaledTestCase):
    FACTOR = 2

    def test_dragging_moves_the_window_by_the_pointer_travel_to_the_pixel(self):
        game = self.start_game()
        left, top = game.refresh_origin()
        sx, sy = game.screen_point(*harness.FREE_SPOT)
        sx += 1
        dx, dy = -151, 93
        self.pointer.press(sx, sy)
        for step in range(1, 6):
            self.pointer.move(sx + dx * step // 5, sy + dy * step // 5)
        self.pointer.release()
        moved = (left + dx, top + dy, WIDTH * self.FACTOR, HEIGHT * self.FACTOR)
        harness.wait_until(lambda: game.x_geometry() == moved, "the X window at %r" % (moved,))


if __name__ == "__main__":
    harness.main()
