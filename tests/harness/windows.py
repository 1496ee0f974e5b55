"""The adapter of the Windows program: a fresh copy of zelvo.exe in a folder of its own (so its
records.dat is its own), started under Wine, and its windows read on the Windows side by the
probe program (zelvo_probe.exe, in the same Wine prefix): class, caption, rectangles and
state, a dialog's controls with their text, and which control has the focus.

Each test class runs on a desktop of its own: a screen and a Wine prefix with a server of its
own for that screen, so that tests side by side never share a display or a Wine server. Each
desktop's prefix is a fresh copy of the build's template (scripts/wine-run), made under the
build folder (places.E2E_PREFIXES) when the desktop starts and removed when it stops.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile

import harness
from harness import case, places, screen

EXE = places.WINDOWS_EXE
WINDOW_CLASS = "MYZelvo"
DIALOG_CLASS = "#32770"
WM_CLOSE = 0x0010


def resource_numbers(header):
    """{name: number} of every "#define NAME number" in a resource header."""
    with open(header) as f:
        return {name: int(number) for name, number in
                re.findall(r"^\s*#define\s+(\w+)\s+(\d+)\s*$", f.read(), re.M)}


# The dialog controls the tests read, numbered by the program's own resource header.
_RESOURCE_NUMBERS = resource_numbers(places.RESOURCE_HEADER)
IDC_RESULT_NAMES = _RESOURCE_NUMBERS["IDC_RESULT_NAMES"]
IDC_RESULT_TIMES = _RESOURCE_NUMBERS["IDC_RESULT_TIMES"]
IDC_NAME_EDIT = _RESOURCE_NUMBERS["IDC_NAME_EDIT"]


def windows_path(path):
    """The Wine path of a Unix path: the Z: drive maps the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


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
        code = subprocess.run([places.WINE_RUN, places.PROBE] + [str(a) for a in args],
                              stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                              timeout=harness.TIMEOUT).returncode
        out.seek(0)
        err.seek(0)
        if code != 0:
            raise RuntimeError("zelvo_probe %s failed (%d): %s"
                               % (" ".join(map(str, args)), code, err.read().decode(errors="replace")))
        return [json.loads(line) for line in out.read().decode().splitlines() if line.startswith("{")]


def dialog_controls(hwnd):
    """A dialog's controls by id: each a dict with class, text, rect, visible, focus."""
    return {c["id"]: c for c in probe("controls", hwnd)}


# --- the game ----------------------------------------------------------------------------

class Game(case.Game):
    """One copy of zelvo.exe in a fresh folder of its own (so its records.dat is its own),
    started under Wine; the desktop's Wine server is shared with every other copy and the
    probe."""

    NAME = "zelvo.exe"

    def __init__(self, folder=None, records=None, install=True, factor=1):
        """`install` false leaves the game's copy to whoever starts it (scripts/play)."""
        self.owns_folder = folder is None
        super().__init__(folder or tempfile.mkdtemp(prefix="zelvo-e2e-"), records, factor)
        self.exe = os.path.join(self.folder, "zelvo.exe")
        if install and not os.path.exists(self.exe):
            shutil.copy(EXE, self.exe)
        self.hwnd = None
        self.pid = None  # the Windows process id
        self._log = None

    def start(self):
        """Starts the game and waits for its one main window; returns its probe record."""
        self._log = tempfile.NamedTemporaryFile(prefix="zelvo-e2e-", suffix=".log", delete=False)
        known = {w["hwnd"] for w in self._windows_of_image()}  # another copy's, in the same folder
        self.process = subprocess.Popen([places.WINE_RUN, self.exe], cwd=self.folder, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT)

        def appeared():
            if self.process.poll() is not None:
                raise AssertionError("zelvo.exe exited (code %s) before it opened its window"
                                     % self.process.returncode)
            mains = [w for w in self.windows() if w["class"] == WINDOW_CLASS and w["visible"]
                     and w["hwnd"] not in known]
            return mains[0] if mains else None

        window = harness.wait_until(appeared, "the game's window")
        self.hwnd = window["hwnd"]
        self.pid = window["pid"]
        # Wait for it to be on the screen, and active: keys sent before then are lost.
        harness.wait_until(lambda: self.x_window(), "the game's X window")
        return harness.wait_until(lambda: (self.main_window() or {}).get("foreground") and self.main_window(),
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
        return harness.wait_until(lambda: self.dialog(title), "the dialog %r" % title)

    def wait_no_dialog(self, title):
        """Waits until the dialog is gone, not just hidden: a dialog is hidden as soon as it
        ends, but its modal loop returns, and gives the main window its input back, only once
        it is destroyed, which on a display with no window manager can take seconds."""
        def gone():
            return not any(w["class"] == DIALOG_CLASS and w["title"] == title for w in self.windows())
        harness.wait_until(gone, "the dialog %r to close" % title)

    def visible_titles(self):
        """The captions of this copy's visible top-level windows."""
        return [w["title"] for w in self.windows() if w["visible"]]

    def x_window(self):
        """The X window id of the main window: by the process id Wine gives it and the title."""
        ids = screen.visible_windows(self.process.pid, harness.WINDOW_TITLE)
        return ids[0] if len(ids) == 1 else None

    def x_dialog(self, title):
        """The X window of this copy's visible dialog with a caption, or None."""
        ids = screen.visible_windows(self.process.pid, title)
        return ids[0] if len(ids) == 1 else None

    def x_geometry(self):
        """The X window's position and size: (x, y, width, height)."""
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(self.x_window())],
                             capture_output=True, check=True, timeout=harness.TIMEOUT).stdout.decode()
        values = dict(line.split("=", 1) for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def places(self):
        """Where the window is, (x, y, width, height), as Windows and as X hold it."""
        left, top, right, bottom = self.main_window()["rect"]
        return {"Windows": (left, top, right - left, bottom - top), "X": self.x_geometry()}

    def refresh_origin(self):
        """The client area's top left on the screen, as Windows has it."""
        left, top, _, _ = self.main_window()["client"]
        self._origin = (left, top)
        return self._origin

    def post_close(self, hwnd=None):
        """Sends WM_CLOSE, as Alt+F4 or a taskbar's Close would."""
        probe("post", hwnd or self.hwnd, WM_CLOSE)

    def kill(self):
        if self.running():
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait(harness.TIMEOUT)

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


# --- the desktop -------------------------------------------------------------------------

def fresh_prefix():
    """The path of a new Wine prefix of the end-to-end tests, of the architecture WINEARCH names
    (win32 by default), for one desktop: scripts/wine-run makes it, as a copy of the build's
    template, the first time it runs there."""
    arch = os.environ.get("WINEARCH") or "win32"
    os.makedirs(places.E2E_PREFIXES, exist_ok=True)
    return tempfile.mkdtemp(prefix=arch + "-", dir=places.E2E_PREFIXES)


class Desktop(screen.Screen):
    """A screen of the tests' own served by a Wine server of its own: while it is up,
    WINEPREFIX points at a prefix that this desktop alone uses, made for it and removed after."""

    def start(self):
        self._prefix = fresh_prefix()
        self._set("WINEPREFIX", self._prefix)
        try:
            super().start()
            # Makes the prefix, and starts its server for this display.
            subprocess.run([places.WINE_RUN, "cmd", "/c", "exit", "0"], stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
            self.prepare()
        except BaseException:
            self.stop()
            raise
        return self

    def prepare(self):
        """What a kind of desktop sets in its prefix before its tests run."""

    @staticmethod
    def _end_server():
        """Ends the prefix's Wine server and waits until it is gone."""
        subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=harness.TIMEOUT)

    def stop(self):
        prefix, self._prefix = getattr(self, "_prefix", None), None
        if prefix:
            self._end_server()
        super().stop()
        if prefix:
            shutil.rmtree(prefix, ignore_errors=True)


class HighDpiDesktop(Desktop):
    """A desktop whose Wine prefix says the screen has DPI dots per inch (LogPixels), with room
    for the enlarged window."""

    SIZE = (1280, 1024)
    DPI = 96

    def prepare(self):
        run = [places.WINE_RUN]
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                     timeout=600)
        # Where the screen's DPI is read: the user's setting, and the hardware profile's.
        for key in (r"HKCU\Control Panel\Desktop",
                    r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts"):
            subprocess.run(run + ["reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(self.DPI),
                                  "/f"], check=True, **quiet)
        # The setting is read when the prefix's server starts: a fresh one for the tests.
        self._end_server()
        subprocess.run(run + ["cmd", "/c", "exit", "0"], **quiet)


class ScaledGame(Game):
    """A copy on a desktop of more than 96 DPI, whose window's place the X server gives (the
    window has no frame)."""

    def refresh_origin(self):
        self._origin = self.x_geometry()[:2]
        return self._origin


class TestCase(case.ProgramTestCase):
    """Tests of zelvo.exe on a desktop of their own, bare unless WINDOW_MANAGER."""

    SCREEN = Desktop
    Game = Game
    PROGRAMS = ((EXE, "zelvo.exe"), (places.PROBE, "zelvo_probe.exe"), (places.WINE_RUN, "scripts/wine-run"))

    def results_rows(self, game):
        """The Results dialog's rows (rank, name, time) as its controls hold them, read through
        the probe."""
        self.click(game, *harness.button_centre("results"))
        dialog = game.wait_dialog("Top Game Scores")
        controls = dialog_controls(dialog["hwnd"])
        names = controls[IDC_RESULT_NAMES]["text"].replace("\r\n", "\n").split("\n")
        times = controls[IDC_RESULT_TIMES]["text"].replace("\r\n", "\n").split("\n")
        self.close_dialog(game, "Top Game Scores")
        return [("%d." % (k + 1), names[k], times[k]) for k in range(10)]

    def enter_name(self, game, name):
        """Once a game is won, the keys sent over the game's window: Return on the Victory
        dialog, then `name` typed into the name field (and read back there through the probe),
        and Return; waits for each dialog to close."""
        game.wait_dialog("Victory!!!")
        self.keys(game, "Return")
        game.wait_no_dialog("Victory!!!")
        dialog = game.wait_dialog("Top 10 result")
        self.pointer.type(name)
        harness.wait_until(lambda: dialog_controls(dialog["hwnd"])[IDC_NAME_EDIT]["text"] == name,
                           "%r in the name field" % name)
        self.keys(game, "Return")
        game.wait_no_dialog("Top 10 result")

    # What a player sees and does under a window manager.

    def assert_undecorated_and_focused(self, game):
        window = harness.wait_until(game.x_window, "the game's X window")
        self.assertEqual(harness.wait_until(lambda: screen.frame_extents(window), "the frame extents"),
                         (0, 0, 0, 0), "the window manager framed the captionless window")
        self.assertEqual(game.x_geometry()[2:], harness.WINDOW_SIZE)
        harness.wait_until(lambda: screen.x_focus() == window, "the keyboard focus on the game")
        self.assertTrue(game.main_window()["foreground"])
        # The skin is on the screen at the window's client origin, with nothing over it: the
        # board before a game shows the background in all its cells.
        harness.wait_until(lambda: self.shown_board(game) == (0,) * 16, "the skin's empty board on the screen")

    def minimise_and_restore(self, game, restore):
        """Minimise unmaps the window; `restore(window)` brings it back, mapped, active and
        playable: a click on New game then deals a board."""
        window = harness.wait_until(game.x_window, "the game's X window")
        self.click(game, *harness.button_centre("minimise"))
        harness.wait_until(lambda: screen.map_state(window) == "IsUnMapped", "the minimised window to be unmapped")
        harness.wait_until(lambda: game.main_window()["iconic"], "the window to be minimised")
        self.assertIn("Iconic", screen.x_property(window, "WM_STATE") or "")
        restore(window)
        harness.wait_until(lambda: screen.map_state(window) == "IsViewable", "the window to be mapped again")
        harness.wait_until(lambda: not game.main_window()["iconic"] and game.main_window()["foreground"],
                           "the window to be restored and active")
        harness.wait_until(lambda: screen.x_focus() == window, "the keyboard focus back on the game")
        game.refresh_origin()
        _, _, board = self.new_game(game)
        self.assertEqual(sorted(board), list(range(16)))


# --- an enlarged desktop -----------------------------------------------------------------

# The whole factors the program is tested at on an enlarged desktop: 96 DPI times each.
SCALES = (2,)


class ScaledTestCase(TestCase):
    """Tests of zelvo.exe on a bare desktop of FACTOR x 96 DPI, whose Wine prefix is made for
    that DPI. The timer's text is drawn in skin pixels, enlarged with the rest."""

    Game = ScaledGame
    FACTOR = None
    TIMER_TEXT_ENLARGED = True

    @classmethod
    def setUpClass(cls):
        cls.SCREEN = type("Desktop%dDpi" % (96 * cls.FACTOR), (HighDpiDesktop,), {"DPI": 96 * cls.FACTOR})
        super().setUpClass()

    def start_game(self, **kwargs):
        return super().start_game(factor=self.FACTOR, **kwargs)
