"""The end-to-end harness: starts a fresh copy of zelvo.exe under Wine in a folder of its
own, drives it with the real pointer and keyboard (xdotool on the X display), looks at
the screen and the pointer (python-xlib with XFixes, Pillow), and reads the Windows side of its windows
with the probe program (zelvo_probe.exe, in the same Wine prefix).

Where things are comes from the environment that tests/e2e/e2e.cmake sets:
ZELVO_EXE, ZELVO_PROBE, ZELVO_WINE_RUN, ZELVO_RESOURCES and ZELVO_OBJDUMP; each falls back
to its place in the source tree and the windows build.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import images
import xdisplay

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# How long to wait for anything the game should do: generous, since Wine on a loaded
# machine can be slow. Nothing is asserted about how fast it happens.
TIMEOUT = float(os.environ.get("ZELVO_E2E_TIMEOUT", "60"))

WINDOW_CLASS = "MYZelvo"
WINDOW_TITLE = "Zelvo"
DIALOG_CLASS = "#32770"
WM_CLOSE = 0x0010

# What the player should see, as the tests check it from outside the program: each number
# once, here. Rectangles are (left, top, right, bottom).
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


def _path(variable, *default):
    value = os.environ.get(variable)
    return value if value else os.path.join(ROOT, *default)


def find_exe():
    exe = os.environ.get("ZELVO_EXE")
    if exe:
        return exe
    for candidate in ("build/windows/zelvo.exe", "build/windows/ui/zelvo.exe"):
        if os.path.exists(os.path.join(ROOT, candidate)):
            return os.path.join(ROOT, candidate)
    return os.path.join(ROOT, "build/windows/zelvo.exe")


EXE = find_exe()
PROBE = _path("ZELVO_PROBE", "build", "windows", "tests", "zelvo_probe.exe")
WINE_RUN = _path("ZELVO_WINE_RUN", "scripts", "wine-run")
RESOURCES = _path("ZELVO_RESOURCES", "resources")
OBJDUMP = os.environ.get("ZELVO_OBJDUMP") or "i686-w64-mingw32-objdump"


def resource_numbers(header):
    """{name: number} of every "#define NAME number" in a resource header."""
    with open(header) as f:
        return {name: int(number) for name, number in
                re.findall(r"^\s*#define\s+(\w+)\s+(\d+)\s*$", f.read(), re.M)}


# The dialog controls the tests read, numbered by the program's own resource header.
_RESOURCE_NUMBERS = resource_numbers(os.path.join(RESOURCES, "resource.h"))
IDC_RESULT_NAMES = _RESOURCE_NUMBERS["IDC_RESULT_NAMES"]
IDC_RESULT_TIMES = _RESOURCE_NUMBERS["IDC_RESULT_TIMES"]
IDC_NAME_EDIT = _RESOURCE_NUMBERS["IDC_NAME_EDIT"]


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


def windows_path(path):
    """The Wine path of a Unix path: the Z: drive maps the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def player_environment(home, xdg_data_home):
    """The environment of a player whose home is `home`; XDG_DATA_HOME is left unset when
    `xdg_data_home` is None."""
    env = dict(os.environ, HOME=home)
    env.pop("XDG_DATA_HOME", None)
    if xdg_data_home is not None:
        env["XDG_DATA_HOME"] = xdg_data_home
    return env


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


def utf16_units(text):
    """How many UTF-16 units a Windows path takes, as the system counts its length."""
    return len(text.encode("utf-16-le")) // 2


def folder_at(base, units):
    """Makes a folder under `base` in which records.dat's Windows path is `units` UTF-16 units
    long, and returns it."""
    folder = base
    wanted = units - len("\\records.dat")
    while utf16_units(windows_path(folder)) < wanted:
        room = wanted - utf16_units(windows_path(folder)) - 1  # after a backslash
        folder = os.path.join(folder, "d" * (min(100, room) if room != 101 else 99))
    os.makedirs(folder, exist_ok=True)
    if utf16_units(windows_path(os.path.join(folder, "records.dat"))) != units:
        raise AssertionError("no folder under %s gives a %d-unit path" % (base, units))
    return folder


# --- the probe ---------------------------------------------------------------------------

def probe(*args):
    """Runs zelvo_probe.exe with arguments; returns its JSON lines as dicts."""
    # Its output goes to files, not pipes: when the probe is the one that starts Wine's
    # desktop process, that process inherits the probe's output and keeps a pipe open
    # for as long as it lives.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        code = subprocess.run([WINE_RUN, PROBE] + [str(a) for a in args], stdin=subprocess.DEVNULL,
                              stdout=out, stderr=err, timeout=TIMEOUT).returncode
        out.seek(0)
        err.seek(0)
        if code != 0:
            raise RuntimeError("zelvo_probe %s failed (%d): %s"
                               % (" ".join(map(str, args)), code, err.read().decode(errors="replace")))
        return [json.loads(line) for line in out.read().decode().splitlines() if line.startswith("{")]


def dialog_controls(hwnd):
    """A dialog's controls by id: each a dict with class, text, rect, visible, focus."""
    return {c["id"]: c for c in probe("controls", hwnd)}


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


# --- the skin ----------------------------------------------------------------------------

class Skin:
    """The game's artwork as the files in resources/ hold it."""

    def __init__(self, folder=RESOURCES):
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


def cell_origin(col, row):
    return BOARD_LEFT + CELL * col, BOARD_TOP + CELL * row


def cell_centre(col, row):
    x, y = cell_origin(col, row)
    return x + CELL // 2, y + CELL // 2


def button_centre(name):
    (left, top, right, bottom), _ = BUTTONS[name]
    return (left + right) // 2, (top + bottom) // 2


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


# --- the game ----------------------------------------------------------------------------

class Game:
    """One copy of zelvo.exe in a fresh folder of its own (so its records.dat is its own),
    started under Wine; the wineserver is shared with every other copy and the probe."""

    def __init__(self, folder=None, records=None, install=True):
        """`install` false leaves the game's copy to whoever starts it (scripts/play)."""
        self.owns_folder = folder is None
        self.folder = folder or tempfile.mkdtemp(prefix="zelvo-e2e-")
        self.exe = os.path.join(self.folder, "zelvo.exe")
        if install and not os.path.exists(self.exe):
            shutil.copy(EXE, self.exe)
        if records is not None:
            with open(self.records_path, "wb") as f:
                f.write(records)
        self.process = None
        self.hwnd = None
        self.pid = None  # the Windows process id
        self._origin = None
        self._log = None

    @property
    def records_path(self):
        return os.path.join(self.folder, "records.dat")

    def start(self):
        """Starts the game and waits for its one main window; returns its probe record."""
        self._log = tempfile.NamedTemporaryFile(prefix="zelvo-e2e-", suffix=".log", delete=False)
        known = {w["hwnd"] for w in self._windows_of_image()}  # another copy's, in the same folder
        self.process = subprocess.Popen([WINE_RUN, self.exe], cwd=self.folder, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT)

        def appeared():
            if self.process.poll() is not None:
                raise AssertionError("zelvo.exe exited (code %s) before it opened its window"
                                     % self.process.returncode)
            mains = [w for w in self.windows() if w["class"] == WINDOW_CLASS and w["visible"]
                     and w["hwnd"] not in known]
            return mains[0] if mains else None

        window = wait_until(appeared, "the game's window")
        self.hwnd = window["hwnd"]
        self.pid = window["pid"]
        # Wait for it to be on the screen, and active: keys sent before then are lost.
        wait_until(lambda: self.x_window(), "the game's X window")
        return wait_until(lambda: (self.main_window() or {}).get("foreground") and self.main_window(),
                          "the game's window to become the active one")

    def _windows_of_image(self):
        image = windows_path(self.exe).lower()
        return [w for w in probe("windows") if w["image"].lower() == image]

    def windows(self):
        """This copy's top-level windows, as the probe sees them."""
        windows = self._windows_of_image()
        if self.hwnd is not None:
            windows = [w for w in windows if w["pid"] == self.pid]
        return windows

    def main_window(self):
        for w in self.windows():
            if w["hwnd"] == self.hwnd:
                return w
        return None

    def dialog(self, title):
        """This copy's visible dialog with a caption, or None."""
        for w in self.windows():
            if w["class"] == DIALOG_CLASS and w["title"] == title and w["visible"]:
                return w
        return None

    def wait_dialog(self, title):
        return wait_until(lambda: self.dialog(title), "the dialog %r" % title)

    def wait_no_dialog(self, title):
        """Waits until the dialog is gone, not just hidden: a dialog is hidden as soon as it
        ends, but its modal loop returns, and gives the main window its input back, only once
        it is destroyed, which on a display with no window manager can take seconds."""
        def gone():
            return not any(w["class"] == DIALOG_CLASS and w["title"] == title for w in self.windows())
        wait_until(gone, "the dialog %r to close" % title)

    def x_window(self):
        """The X window id of the main window: by the process id Wine gives it and the title."""
        result = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                                 "--name", "^%s$" % WINDOW_TITLE], capture_output=True, timeout=TIMEOUT)
        ids = result.stdout.split()
        return int(ids[0]) if len(ids) == 1 else None

    def x_geometry(self):
        """The X window's position and size: (x, y, width, height)."""
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(self.x_window())],
                             capture_output=True, check=True, timeout=TIMEOUT).stdout.decode()
        values = dict(line.split("=", 1) for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def origin(self):
        """The client area's top left on the screen, as Windows had it when last asked
        (at the start, and after refresh_origin when the window has moved)."""
        if self._origin is None:
            self.refresh_origin()
        return self._origin

    def refresh_origin(self):
        left, top, _, _ = self.main_window()["client"]
        self._origin = (left, top)
        return self._origin

    def screen_point(self, x, y):
        left, top = self.origin()
        return left + x, top + y

    def post_close(self, hwnd=None):
        """Sends WM_CLOSE, as Alt+F4 or a taskbar's Close would."""
        probe("post", hwnd or self.hwnd, WM_CLOSE)

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("zelvo.exe did not exit within %.0f s" % timeout)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def kill(self):
        if self.running():
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait(TIMEOUT)

    def stop(self):
        """Ends the process if it still runs, and removes the folder if it made it."""
        self.kill()
        if self._log:
            self._log.close()
            if os.path.exists(self._log.name):
                os.remove(self._log.name)
            self._log = None
        if self.owns_folder:
            for root, dirs, files in os.walk(self.folder):
                for d in dirs:
                    os.chmod(os.path.join(root, d), 0o755)
                for f in files:
                    os.chmod(os.path.join(root, f), 0o644)
            os.chmod(self.folder, 0o755)
            shutil.rmtree(self.folder, ignore_errors=True)

    def stray_files(self):
        """Files in the game's folder other than the game and its records.dat."""
        return sorted(set(os.listdir(self.folder)) - {"zelvo.exe", "records.dat"})


class GameTestCase(unittest.TestCase):
    """A test case with the display, the pointer, the skin, and games that end with it."""

    @classmethod
    def setUpClass(cls):
        for path, what in ((EXE, "zelvo.exe"), (PROBE, "zelvo_probe.exe"), (WINE_RUN, "scripts/wine-run")):
            if not os.path.exists(path):
                raise RuntimeError("%s is missing at %s: build the windows preset first" % (what, path))
        cls.display = xdisplay.Display()
        cls.pointer = Pointer(cls.display)
        cls.skin = Skin()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def start_game(self, **kwargs):
        game = Game(**kwargs)
        self.addCleanup(game.stop)
        game.start()
        return game

    # Looking at the game.

    def client_image(self, game):
        left, top = game.origin()
        return self.display.grab(left, top, *WINDOW_SIZE)

    def region(self, game, x, y, width, height):
        left, top = game.origin()
        return self.display.grab(left + x, top + y, width, height)

    def button_image(self, game, name):
        (left, top, _, _), _ = BUTTONS[name]
        normal, _ = self.skin.buttons[name]
        return self.region(game, left, top, normal.width, normal.height)

    def wait_board(self, game):
        """The board once the screen shows tiles, the same in two looks one after the other
        (before a game every cell shows the background)."""
        last = []

        def steady():
            board = read_board(self.skin, self.client_image(game))
            seen, last[:] = last[:], [board]
            return board if board and any(board) and seen == [board] else None

        return wait_until(steady, "a board of tiles")

    # Driving it.

    def click(self, game, x, y):
        self.pointer.click(*game.screen_point(x, y))

    def hover(self, game, x, y):
        self.pointer.move(*game.screen_point(x, y))

    def keys(self, game, *names):
        """Key presses, with the pointer over the game's window: on a display with no window
        manager the keyboard goes to the window under the pointer, and Wine passes it on
        to the focused window of the game."""
        self.hover(game, *FREE_SPOT)
        self.pointer.key(*names)

    def new_game(self, game):
        """Clicks New game; returns the seconds of the calendar time just before and just
        after the click, and the board once it shows."""
        before = int(time.time())
        self.click(game, *button_centre("new_game"))
        after = int(time.time()) + 1
        return before, after, self.wait_board(game)

    def close_game(self, game):
        """Esc, and the process's end; returns the exit code."""
        self.keys(game, "Escape")
        return game.wait_exit()


def main():
    unittest.main(verbosity=2, argv=[sys.argv[0]] + [a for a in sys.argv[1:] if a != "-v"])
