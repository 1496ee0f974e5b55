"""The end-to-end harness of the native program: starts a fresh copy of build/linux/zelvo
with a data folder of its own (XDG_DATA_HOME), finds its window on the X display, drives it
with the real pointer and keyboard (xdotool) and looks at it through screenshots and the X
pointer image, with the pictures, the scramble and the records.dat model of the Windows
program's tests (tests/e2e).

ZELVO_NATIVE (set by tests/gtk/gtk.cmake) names the program; by default it is the linux
build's.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import desktop  # noqa: E402  screens of the tests' own
import harness  # noqa: E402  the skin, the pointer and the waits of the Windows program's tests
import images  # noqa: E402,F401  the tests take it from here
import puzzle  # noqa: E402
import records  # noqa: E402,F401  the tests take it from here
import xdisplay  # noqa: E402

from PIL import Image  # noqa: E402

EXE = os.environ.get("ZELVO_NATIVE") or os.path.join(ROOT, "build", "linux", "zelvo")
TIMEOUT = harness.TIMEOUT
wait_until = harness.wait_until
WIDTH, HEIGHT = harness.WINDOW_SIZE


def xdotool(*args, check=True):
    return subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True, text=True,
                          check=check, timeout=TIMEOUT).stdout


def visible_windows(pid=None, name=None):
    """Visible X windows, by the process id GTK names them with and by their title."""
    args = ["search", "--all", "--onlyvisible"]
    if pid is not None:
        args += ["--pid", pid]
    if name is not None:
        args += ["--name", "^%s$" % re.escape(name)]
    return [int(w) for w in xdotool(*args, check=False).split()]


def geometry(window):
    """An X window's position on the screen and its size, without the frame a window manager
    puts around it: (x, y, width, height)."""
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True, check=True,
                         timeout=TIMEOUT).stdout
    values = [int(re.search(r"%s:\s*(-?\d+)" % key, out).group(1))
              for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return tuple(values)


def enlarged(image, factor):
    """A picture with each of its pixels a factor x factor square."""
    return image.resize((image.width * factor, image.height * factor), Image.NEAREST)


class NativeGame:
    """One copy of the native program with a data folder of its own, on a desktop of whole
    scale factor `factor` (GDK_SCALE): its skin pixel (x, y) is the factor x factor square at
    factor * (x, y) of the window."""

    def __init__(self, records_bytes=None, data_home=None, factor=1):
        self.factor = factor
        self.home = tempfile.mkdtemp(prefix="zelvo-native-")
        self.data_home = data_home or os.path.join(self.home, "data")
        self.folder = os.path.join(self.data_home, "zelvo")
        if records_bytes is not None:
            os.makedirs(self.folder, exist_ok=True)
            with open(self.records_path, "wb") as f:
                f.write(records_bytes)
        self.process = None
        self.window = None
        self._origin = None

    @property
    def records_path(self):
        return os.path.join(self.folder, "records.dat")

    def records(self):
        with open(self.records_path, "rb") as f:
            return f.read()

    def start(self):
        env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=self.data_home)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([EXE], env=env, cwd=self.home, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=subprocess.STDOUT)

        def appeared():
            if self.process.poll() is not None:
                self.log.seek(0)
                raise AssertionError("zelvo exited (code %s) before it opened its window: %s"
                                     % (self.process.returncode, self.log.read().decode(errors="replace")))
            found = visible_windows(self.process.pid, harness.WINDOW_TITLE)
            return found[0] if len(found) == 1 else None

        self.window = wait_until(appeared, "the game's window")
        return self

    def origin(self):
        if self._origin is None:
            self.refresh_origin()
        return self._origin

    def refresh_origin(self):
        self._origin = geometry(self.window)[:2]
        return self._origin

    def screen_point(self, x, y):
        """The screen point of skin pixel (x, y): the middle of its square."""
        left, top = self.origin()
        f = self.factor
        return left + f * x + f // 2, top + f * y + f // 2

    def dialog(self, title):
        """The game's visible window with this title (a dialog), or None."""
        found = visible_windows(self.process.pid, title)
        return found[0] if found else None

    def wait_dialog(self, title):
        return wait_until(lambda: self.dialog(title), "the dialog %r" % title)

    def wait_no_dialog(self, title):
        wait_until(lambda: self.dialog(title) is None, "the dialog %r to close" % title)

    def send(self, signum):
        self.process.send_signal(signum)

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("zelvo did not exit within %.0f s" % timeout)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait(TIMEOUT)
        if getattr(self, "log", None):
            self.log.close()
        for root, dirs, _files in os.walk(self.home):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        shutil.rmtree(self.home, ignore_errors=True)


def idle_picture(skin):
    """What the window shows with no game running: the background and the five buttons."""
    picture = skin.background.copy()
    for name, ((left, top, _, _), _) in harness.BUTTONS.items():
        normal, _ = skin.buttons[name]
        picture.paste(normal, (left, top))
    return picture


class NativeTestCase(unittest.TestCase):
    """Tests of the native program on $DISPLAY: the display, the pointer, the skin, and games
    that end with each test."""

    @classmethod
    def setUpClass(cls):
        if not os.path.exists(EXE):
            raise RuntimeError("the native program is missing at %s: build the linux preset" % EXE)
        cls.display = xdisplay.Display()
        cls.pointer = harness.Pointer(cls.display)
        cls.skin = harness.Skin()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def start_game(self, **kwargs):
        game = NativeGame(**kwargs)
        self.addCleanup(game.stop)
        return game.start()

    def screen_image(self, game):
        """The window as the screen shows it, factor times the skin's size."""
        left, top = game.origin()
        return self.display.grab(left, top, WIDTH * game.factor, HEIGHT * game.factor)

    def client_image(self, game):
        """The window in skin pixels: one screen pixel of each of their squares (the timer
        text, drawn in a font of the scaled size, is the one part not made of such squares)."""
        shown = self.screen_image(game)
        return shown if game.factor == 1 else shown.resize((WIDTH, HEIGHT), Image.NEAREST)

    def wait_idle_picture(self, game):
        want = idle_picture(self.skin)
        return wait_until(lambda: self.client_image(game) == want, "the idle window on the screen")

    def button_image(self, game, name):
        (left, top, _, _), _ = harness.BUTTONS[name]
        normal, _ = self.skin.buttons[name]
        x, y = game.origin()
        f = game.factor
        return self.display.grab(x + f * left, y + f * top, f * normal.width, f * normal.height)

    def click(self, game, x, y):
        self.pointer.click(*game.screen_point(x, y))

    def hover(self, game, x, y):
        self.pointer.move(*game.screen_point(x, y))

    def keys(self, game, *names):
        """Key presses with the pointer over the game's window (on a display with no window
        manager the keyboard goes to the window under the pointer)."""
        self.hover(game, *harness.FREE_SPOT)
        self.pointer.key(*names)

    def wait_board(self, game):
        last = []

        def steady():
            board = harness.read_board(self.skin, self.client_image(game))
            seen, last[:] = last[:], [board]
            return board if board and any(board) and seen == [board] else None

        return wait_until(steady, "a board of tiles")

    def new_game(self, game):
        """Clicks New game; the calendar seconds just before and after, and the board."""
        before = int(time.time())
        self.click(game, *harness.button_centre("new_game"))
        after = int(time.time()) + 1
        return before, after, self.wait_board(game)

    def solve(self, game, before, after, board):
        """Slides the tiles back into order by clicking them; returns the clicks made."""
        seed, path = puzzle.find_seed(board, (before + after) // 2, (after - before) // 2 + 2)
        way = puzzle.shortest_way_back(path) if seed is not None else puzzle.solve(board)
        clicks = puzzle.clicks_for(way)
        for i, (col, row) in enumerate(clicks):
            self.click(game, *harness.cell_centre(col, row))
            if i + 1 < len(clicks):
                expected = way[i + 1]
                wait_until(lambda: harness.read_board(self.skin, self.client_image(game)) == expected,
                           "the board after click %d" % (i + 1))
        return clicks


Screen = desktop.Screen


class ScreenTestCase(desktop.OnScreenOfItsOwn, NativeTestCase):
    """Native tests on a screen of their own; WINDOW_MANAGER says whether openbox runs there."""


def main():
    harness.main()
