"""The end-to-end harness of both programs, the Windows one under Wine and the native Linux one:
what the player sees and does, the same for both. The window's geometry, the real pointer and
keyboard (xdotool, through XTEST), the skin's pictures and the board read off a screenshot,
and the waits. Beside it in this package:

    places     where the sources and the builds' programs are
    screen     the tests' own X screens (Xvfb, openbox when asked) and what X holds of a window
    case       Game, what a copy of either program is; ProgramTestCase: looking at a game,
               driving it, playing it to the end
    windows    the adapter of zelvo.exe under Wine (the probe reads its windows), and at 192 DPI
    native     the adapter of the native program, and on a desktop scaled by GDK_SCALE
    program    the adapter ZELVO_PROGRAM names, for the tests both programs share
    images     the .bmp, .cur and PNG files (Pillow)
    xdisplay   the screen's pixels and the pointer's image (python-xlib, XFixes)
    puzzle     the scramble and ways back to the solved board
    records    records.dat, built and read independently of the game's code
    file_events  a folder's file events (inotify)
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

from harness import images, places

# How long to wait for anything the game should do: generous, since Wine on a loaded machine
# can be slow. Nothing is asserted about how fast it happens.
TIMEOUT = float(os.environ.get("ZELVO_E2E_TIMEOUT", "60"))
# Long enough for scripts/play to bring a build up to date before the game starts.
BUILD_TIMEOUT = max(TIMEOUT, 600)

# What the player should see, as the tests check it from outside the program: each number
# once, here. Rectangles are (left, top, right, bottom).
WINDOW_TITLE = "Zelvo"
# The native program's application id: its desktop entry's name, and its windows' app_id
# (Wayland) and WM_CLASS (X11).
APP_ID = "org.zelvo.Zelvo"
WINDOW_SIZE = (220, 260)
# The skin buttons: client rectangles, every edge inside, and their images.
BUTTONS = {
    "new_game": ((11, 11, 56, 28), "button_newgame"),
    "results": ((58, 11, 98, 28), "button_results"),
    "about": ((100, 11, 129, 28), "button_about"),
    "minimise": ((173, 11, 190, 28), "button_minimise"),
    "close": ((192, 11, 209, 28), "button_close"),
}
BOARD_LEFT, BOARD_TOP, CELL = 10, 50, 50
# The strip the running time is drawn in (right and bottom just outside), and the colour of
# the box behind the text.
TIMER_STRIP = (40, 29, 180, 50)
TIMER_BOX = (164, 110, 32)
# A client point that is on no button and off the board: a press there drags the window.
FREE_SPOT = (150, 5)
# The pointer over a tile next to the gap, by where the tile is: the arrow of the way it slides.
ARROW_POINTERS = {"above": "arrow_down.cur", "below": "arrow_up.cur", "left": "arrow_right.cur",
                  "right": "arrow_left.cur"}
# The arrow key that slides a tile into the gap, by where the tile is: Left slides the tile on
# the gap's right to the left, and so on.
ARROW_KEYS = {"above": "Down", "below": "Up", "left": "Right", "right": "Left"}


def wait_until(check, what, timeout=TIMEOUT, interval=0.05):
    """Calls `check` until it returns something true and returns that; fails the test
    with `what` (and the last value seen) when `timeout` seconds pass first."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.0f s waiting for %s (last seen: %r)"
                                 % (timeout, what, value))
        time.sleep(interval)


def player_environment(home, xdg_data_home):
    """The environment of a player whose home is `home`; XDG_DATA_HOME is left unset when
    `xdg_data_home` is None."""
    env = dict(os.environ, HOME=home)
    env.pop("XDG_DATA_HOME", None)
    if xdg_data_home is not None:
        env["XDG_DATA_HOME"] = xdg_data_home
    return env


def temporary_home(test):
    """A fresh HOME for one test, removed after it."""
    home = tempfile.mkdtemp(prefix="zelvo-home-")
    test.addCleanup(lambda: subprocess.run(["rm", "-rf", home]))
    return home


def traced(pid):
    """Whether a process is being traced (strace has attached to it)."""
    with open("/proc/%d/status" % pid) as f:
        return any(line.startswith("TracerPid:") and line.split()[1] != "0" for line in f)


def steady_grab(display, rect):
    """The screen in `rect` (left, top, right, bottom) once two looks a moment apart agree."""
    left, top, right, bottom = rect
    last = None
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        shot = display.grab(left, top, right - left, bottom - top)
        if shot == last:
            return shot
        last = shot
        time.sleep(0.3)
    return last


# --- the pointer and the keyboard ---------------------------------------------------------

class Pointer:
    """The real pointer and keyboard, through XTEST (xdotool)."""

    def __init__(self, display):
        self.display = display

    @staticmethod
    def _xdotool(*args):
        subprocess.run(["xdotool"] + [str(a) for a in args], check=True, timeout=TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def move(self, x, y):
        self._xdotool("mousemove", x, y)
        wait_until(lambda: self.display.pointer_position() == (x, y),
                   "the pointer to reach (%d, %d)" % (x, y))

    def click(self, x, y):
        self.move(x, y)
        self._xdotool("click", 1)

    def press(self, x, y):
        self.move(x, y)
        self._xdotool("mousedown", 1)

    def release(self):
        self._xdotool("mouseup", 1)

    def key(self, *names):
        self._xdotool("key", *names)

    def type(self, text):
        self._xdotool("type", "--delay", 50, text)


# --- the window's places ------------------------------------------------------------------

def cell_origin(col, row):
    return BOARD_LEFT + CELL * col, BOARD_TOP + CELL * row


def cell_centre(col, row):
    x, y = cell_origin(col, row)
    return x + CELL // 2, y + CELL // 2


def button_centre(name):
    (left, top, right, bottom), _ = BUTTONS[name]
    return (left + right) // 2, (top + bottom) // 2


def neighbours(col, row):
    """The cells next to (col, row) on the board, by where they are."""
    places_by_side = {"above": (col, row - 1), "below": (col, row + 1), "left": (col - 1, row),
                      "right": (col + 1, row)}
    return {side: (c, r) for side, (c, r) in places_by_side.items() if 0 <= c < 4 and 0 <= r < 4}


def side_of(gap, cell):
    """Where `cell` is from the gap: "above", "below", "left" or "right"."""
    for side, place in neighbours(*gap).items():
        if place == tuple(cell):
            return side
    raise ValueError("cell %r is not next to the gap at %r" % (cell, gap))


# --- the skin ----------------------------------------------------------------------------

class Skin:
    """The game's artwork as the files in resources/ hold it."""

    def __init__(self, folder=places.RESOURCES):
        self.folder = folder
        self.background = images.load_bmp(os.path.join(folder, "background.bmp"))
        sheet = images.load_bmp(os.path.join(folder, "tiles.bmp"))
        # Tile v is at (50 * ((v - 1) % 4), 50 * ((v - 1) / 4)) in the sheet.
        self.tiles = {v: images.region(sheet, CELL * ((v - 1) % 4), CELL * ((v - 1) // 4), CELL, CELL)
                      for v in range(1, 16)}
        self.buttons = {}
        for name, (_, stem) in BUTTONS.items():
            normal = images.load_bmp(os.path.join(folder, stem + ".bmp"))
            hover = images.load_bmp(os.path.join(folder, stem + "_hover.bmp"))
            self.buttons[name] = (normal, hover)

    def cursor(self, name):
        return images.load_cur(os.path.join(self.folder, name))

    def gap_at(self, col, row):
        x, y = cell_origin(col, row)
        return images.region(self.background, x, y, CELL, CELL)

    def idle_picture(self):
        """What the window shows with no game running: the background and the five buttons,
        none lit."""
        picture = self.background.copy()
        for name, ((left, top, _, _), _) in BUTTONS.items():
            normal, _ = self.buttons[name]
            picture.paste(normal, (left, top))
        return picture


def read_cell(skin, client, col, row):
    """What a board cell of a client-area image shows: a tile's value, 0 for the gap's
    background, or None when it is neither."""
    x, y = cell_origin(col, row)
    shown = images.region(client, x, y, CELL, CELL)
    if shown == skin.gap_at(col, row):
        return 0
    for v, tile in skin.tiles.items():
        if shown == tile:
            return v
    return None


def read_board(skin, client):
    """The board as a tuple row by row, or None when some cell matches nothing."""
    cells = tuple(read_cell(skin, client, col, row) for row in range(4) for col in range(4))
    return None if None in cells else cells


def cell_changes(before, after):
    """The board cells that differ between two client-area images, and the parts outside the
    board and the timer strip that differ too."""
    changed = []
    for row in range(4):
        for col in range(4):
            x, y = cell_origin(col, row)
            if images.region(before, x, y, CELL, CELL) != images.region(after, x, y, CELL, CELL):
                changed.append((col, row))
    # Outside the board (y < 50 and the bottom and side margins), the timer strip aside.
    outside = []
    for x, y, w, h in ((0, 0, 220, 29), (0, 29, 40, 21), (180, 29, 40, 21), (0, 250, 220, 10),
                       (0, 50, 10, 200), (210, 50, 10, 200)):
        if images.region(before, x, y, w, h) != images.region(after, x, y, w, h):
            outside.append((x, y, w, h))
    return changed, outside


def pointer_matches(shown, cursor):
    """Whether the X pointer shows a .cur image: same size and hot spot, every pixel the
    same colour and opacity, a clear one clear black (pixels that invert the screen can be
    anything)."""
    if (shown.width, shown.height, shown.hot_x, shown.hot_y) != (cursor.width, cursor.height,
                                                                 cursor.hot_x, cursor.hot_y):
        return False
    return all(want is None or got == want for got, want in zip(shown.argb, cursor.expected_argb()))


def _cases(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from _cases(test)
        else:
            yield test


def main():
    """Runs a test module's cases, each named as it runs. ZELVO_TEST_PART "k/n" runs only the
    k-th of n parts of them, the module's cases dealt in turn in the order of their names, so
    that the parts of a long module run side by side and together run every case."""
    part = os.environ.get("ZELVO_TEST_PART")
    if not part:
        unittest.main(verbosity=2, argv=[sys.argv[0]] + [a for a in sys.argv[1:] if a != "-v"])
        return
    k, n = (int(v) for v in part.split("/"))
    cases = sorted(_cases(unittest.defaultTestLoader.loadTestsFromModule(sys.modules["__main__"])),
                   key=lambda test: test.id())
    chosen = [test for i, test in enumerate(cases) if i % n == k - 1]
    if not 1 <= k <= n or not chosen:
        raise SystemExit("ZELVO_TEST_PART %s names no case of the module's %d" % (part, len(cases)))
    result = unittest.TextTestRunner(verbosity=2).run(unittest.TestSuite(chosen))
    sys.exit(0 if result.wasSuccessful() else 1)
