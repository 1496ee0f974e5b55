"""zelvo.exe on a screen of 192 DPI (the Wine prefix's LogPixels), on a bare screen of its own:
the window twice 220 x 260, the idle skin and each lit button the bitmaps enlarged twice pixel
for pixel (each pixel a sharp square), the arrow pointers enlarged with their hot spots
(XFixes), a drag following the pointer to the pixel, and a whole game won with the real
pointer, the window in play (the timer's text too) sharp squares. The other modules run at
96 DPI, where the program draws exactly as it always has."""

import fcntl
import os
import subprocess

import harness
from harness import images, places, puzzle, screen, windows

from PIL import Image

FACTOR = 2
DPI = 96 * FACTOR
WIDTH, HEIGHT = harness.WINDOW_SIZE


class HighDpiDesktop(windows.Desktop):
    """A desktop whose Wine prefix, one of its own (the pool's stay at 96 DPI), says the
    screen has DPI dots per inch, with room for the enlarged window."""

    SIZE = (1280, 1024)
    PREFIX = os.path.join(places.E2E_PREFIXES, "win32-dpi%d" % DPI)

    def start(self):
        os.makedirs(places.E2E_PREFIXES, exist_ok=True)
        self._lock = open(self.PREFIX + ".lock", "w")
        fcntl.flock(self._lock, fcntl.LOCK_EX)
        self._set("WINEPREFIX", self.PREFIX)
        try:
            self._end_server()
            screen.Screen.start(self)
            run = [places.WINE_RUN]
            quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         timeout=600)
            subprocess.run(run + ["cmd", "/c", "exit", "0"], **quiet)
            # Where the screen's DPI is read: the user's setting, and the hardware profile's.
            for key in (r"HKCU\Control Panel\Desktop",
                        r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts"):
                subprocess.run(run + ["reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(DPI),
                                      "/f"], check=True, **quiet)
            # The setting is read when the prefix's server starts: a fresh one for the tests.
            self._end_server()
            subprocess.run(run + ["cmd", "/c", "exit", "0"], **quiet)
        except BaseException:
            self.stop()
            raise
        return self


class ScaledGame(windows.Game):
    """The game's skin pixel (x, y) is the FACTOR x FACTOR square at FACTOR * (x, y) of its
    window, whose place the X server gives (the window has no frame)."""

    factor = FACTOR

    def refresh_origin(self):
        self._origin = self.x_geometry()[:2]
        return self._origin

    def screen_point(self, x, y):
        left, top = self.origin()
        return left + FACTOR * x + FACTOR // 2, top + FACTOR * y + FACTOR // 2


class HighDpiTest(windows.TestCase):
    SCREEN = HighDpiDesktop
    Game = ScaledGame

    def test_the_window_is_the_skin_enlarged(self):
        game = self.start_game()
        self.assertEqual(game.x_geometry()[2:], (WIDTH * FACTOR, HEIGHT * FACTOR))
        want = images.enlarged(self.skin.idle_picture(), FACTOR)
        harness.wait_until(lambda: self.screen_image(game) == want, "the idle window enlarged")

    def test_each_button_lights_enlarged(self):
        game = self.start_game()
        for name, ((left, top, _, _), _) in harness.BUTTONS.items():
            with self.subTest(button=name):
                self.hover(game, *harness.button_centre(name))
                hover = self.skin.buttons[name][1]
                harness.wait_until(lambda: self.region(game, left, top, hover.width, hover.height)
                                   == images.enlarged(hover, FACTOR), "%s lit, enlarged" % name)

    def test_the_arrow_pointers_are_enlarged_with_their_hot_spots(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        files = {(0, -1): "arrow_down.cur", (0, 1): "arrow_up.cur", (-1, 0): "arrow_right.cur",
                 (1, 0): "arrow_left.cur"}
        gc, gr = puzzle.gap_of(board)
        for (dc, dr), name in files.items():
            col, row = gc + dc, gr + dr
            if not (0 <= col < 4 and 0 <= row < 4):
                continue
            with self.subTest(pointer=name):
                cursor = images.enlarged_cursor(self.skin.cursor(name), FACTOR)
                self.hover(game, *harness.cell_centre(col, row))

                def shown():
                    p = self.display.pointer_image()
                    return ((p.width, p.height, p.hot_x, p.hot_y) ==
                            (cursor.width, cursor.height, cursor.hot_x, cursor.hot_y) and
                            all(e is None or e == a for e, a in zip(cursor.expected_argb(), p.argb)))

                harness.wait_until(shown, "%s enlarged" % name)

    def test_dragging_moves_the_window_by_the_pointer_travel_to_the_pixel(self):
        game = self.start_game()
        left, top = game.refresh_origin()
        # An odd screen pixel: the drag holds the window where it was taken, not at a square.
        sx, sy = game.screen_point(*harness.FREE_SPOT)
        sx += 1
        dx, dy = -151, 93
        self.pointer.press(sx, sy)
        for step in range(1, 6):
            self.pointer.move(sx + dx * step // 5, sy + dy * step // 5)
        self.pointer.release()
        moved = (left + dx, top + dy, WIDTH * FACTOR, HEIGHT * FACTOR)
        harness.wait_until(lambda: game.x_geometry() == moved, "the X window at %r" % (moved,))

    def test_a_game_is_won_with_the_pointer(self):
        game = self.start_game()
        before, after, board = self.new_game(game)
        # The whole window in play, the timer's text too, made of whole squares.
        shown = self.screen_image(game)
        small = shown.resize(harness.WINDOW_SIZE, Image.NEAREST)
        self.assertEqual(images.enlarged(small, FACTOR), shown, "the window in play is not the skin's pixels enlarged")
        self.solve(game, before, after, board)
        game.wait_dialog("Victory!!!")


if __name__ == "__main__":
    harness.main()
