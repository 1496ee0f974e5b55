"""zelvo.exe on a screen of 192 DPI (the Wine prefix's LogPixels), on a bare screen of its own:
the window twice 220 x 260, the idle skin and each lit button the bitmaps enlarged twice pixel
for pixel (each pixel a sharp square), the arrow pointers enlarged with their hot spots
(XFixes), a drag following the pointer to the pixel, and a whole game won with the real pointer, the window in play (the timer's text
too) sharp squares. The other
modules run at 96 DPI, where the program draws exactly as it always has."""

import os
import subprocess

import desktop
import harness
import images
import puzzle

from PIL import Image

FACTOR = 2
DPI = 96 * FACTOR
# A prefix of its own: the DPI is the prefix's, and the other desktops' stay at 96.
PREFIX = os.path.join(desktop.BUILD, "dpi%d-wineprefix" % DPI)
WIDTH, HEIGHT = harness.WINDOW_SIZE


def enlarged(image, factor=FACTOR):
    """A picture with each of its pixels a factor x factor square."""
    return image.resize((image.width * factor, image.height * factor), Image.NEAREST)


def idle_picture(skin):
    """What the window shows with no game running: the background and the five buttons."""
    picture = skin.background.copy()
    for name, ((left, top, _, _), _) in harness.BUTTONS.items():
        picture.paste(skin.buttons[name][0], (left, top))
    return picture


class HighDpiDesktop(desktop.Desktop):
    """A desktop whose Wine prefix says the screen has DPI dots per inch, with room for the
    enlarged window."""

    SIZE = (1280, 1024)

    def start(self):
        desktop.Screen.start(self)
        self._set("WINEPREFIX", PREFIX)
        run = [harness.WINE_RUN]
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        subprocess.run(run + ["cmd", "/c", "exit", "0"], **quiet)
        # Where the screen's DPI is read: the user's setting, and the hardware profile's.
        for key in (r"HKCU\Control Panel\Desktop",
                    r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts"):
            subprocess.run(run + ["reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(DPI), "/f"],
                           check=True, **quiet)
        # The setting is read when the prefix's server starts: a fresh one for the tests.
        subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=harness.TIMEOUT)
        subprocess.run(run + ["cmd", "/c", "exit", "0"], **quiet)
        return self


class ScaledGame(harness.Game):
    """The game's skin pixel (x, y) is the FACTOR x FACTOR square at FACTOR * (x, y) of its
    window, whose place the X server gives (the window has no frame)."""

    def refresh_origin(self):
        self._origin = self.x_geometry()[:2]
        return self._origin

    def screen_point(self, x, y):
        left, top = self.origin()
        return left + FACTOR * x + FACTOR // 2, top + FACTOR * y + FACTOR // 2


class HighDpiTest(desktop.DesktopTestCase):
    SCREEN = HighDpiDesktop
    WINDOW_MANAGER = False

    def start_game(self, **kwargs):
        game = ScaledGame(**kwargs)
        self.addCleanup(game.stop)
        game.start()
        return game

    def screen_image(self, game):
        left, top = game.origin()
        return self.display.grab(left, top, WIDTH * FACTOR, HEIGHT * FACTOR)

    def client_image(self, game):
        """The window in skin pixels: one screen pixel of each square."""
        return self.screen_image(game).resize((WIDTH, HEIGHT), Image.NEAREST)

    def test_the_window_is_the_skin_enlarged(self):
        game = self.start_game()
        self.assertEqual(game.x_geometry()[2:], (WIDTH * FACTOR, HEIGHT * FACTOR))
        want = enlarged(idle_picture(self.skin))
        harness.wait_until(lambda: self.screen_image(game) == want, "the idle window enlarged")

    def test_each_button_lights_enlarged(self):
        game = self.start_game()
        for name, ((left, top, _, _), _) in harness.BUTTONS.items():
            with self.subTest(button=name):
                self.hover(game, *harness.button_centre(name))
                hover = enlarged(self.skin.buttons[name][1])
                x, y = game.origin()
                rect = (x + FACTOR * left, y + FACTOR * top, hover.width, hover.height)
                harness.wait_until(lambda: self.display.grab(*rect) == hover, "%s lit, enlarged" % name)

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
                small = self.skin.cursor(name)
                cursor = images.Cursor(small.hot_x * FACTOR, small.hot_y * FACTOR, small.bits,
                                       enlarged(small.rgba))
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
        self.assertEqual(enlarged(shown.resize((WIDTH, HEIGHT), Image.NEAREST)), shown,
                         "the window in play is not the skin's pixels enlarged")
        seed, path = puzzle.find_seed(board, (before + after) // 2, (after - before) // 2 + 3)
        way = puzzle.shortest_way_back(path) if seed is not None else puzzle.solve(board)
        for step, (cell, then) in enumerate(zip(puzzle.clicks_for(way), way[1:]), 1):
            self.click(game, *harness.cell_centre(*cell))
            if then != puzzle.SOLVED:
                harness.wait_until(lambda: harness.read_board(self.skin, self.client_image(game)) == then,
                                   "move %d on the screen" % step)
        game.wait_dialog("Victory!!!")


if __name__ == "__main__":
    harness.main()
