"""The adapter of the native Linux program: a fresh copy of build/linux/zelvo with a home and a
data folder of its own (XDG_DATA_HOME), its windows found on the X display by the process id
GTK names them with and by their titles. Each test class runs on a screen of its own.
"""

import os
import shutil
import subprocess
import tempfile

import harness
from harness import case, places, screen

EXE = places.NATIVE_EXE


class Game(case.Game):
    """One copy of the native program with a data folder of its own (`data_home`, by default
    one in its fresh home), holding `records` as records.dat when given, on a desktop of whole
    scale factor `factor` (GDK_SCALE, which the caller sets), started with the command-line
    arguments `args`."""

    NAME = "zelvo"

    def __init__(self, records=None, data_home=None, factor=1, args=()):
        self.args = list(args)
        self.home = tempfile.mkdtemp(prefix="zelvo-native-")
        self.data_home = data_home or os.path.join(self.home, "data")
        super().__init__(os.path.join(self.data_home, "zelvo"), records, factor)
        self.window = None
        self.log = None

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def start(self):
        env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=self.data_home)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(self.command(), env=env, cwd=self.home, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=subprocess.STDOUT)

        def appeared():
            if self.process.poll() is not None:
                raise AssertionError("zelvo exited (code %s) before it opened its window: %s"
                                     % (self.process.returncode, self.output()))
            found = screen.visible_windows(self.process.pid, harness.WINDOW_TITLE)
            return found[0] if len(found) == 1 else None

        self.window = harness.wait_until(appeared, "the game's window")
        return self

    def command(self):
        """What starts the program: the program with its arguments, unless a test runs it
        otherwise."""
        return [EXE] + self.args

    def x_window(self):
        return self.window

    def x_geometry(self):
        return screen.geometry(self.window)

    def places(self):
        """Where the window is, (x, y, width, height), as X holds it."""
        return {"X": self.x_geometry()}

    def refresh_origin(self):
        self._origin = self.x_geometry()[:2]
        return self._origin

    def dialog(self, title):
        """The game's visible window with this title (a dialog), or None."""
        found = screen.visible_windows(self.process.pid, title)
        return found[0] if found else None

    x_dialog = dialog  # a dialog of the native program is its X window

    def wait_dialog(self, title):
        return harness.wait_until(lambda: self.dialog(title), "the dialog %r" % title)

    def wait_no_dialog(self, title):
        harness.wait_until(lambda: self.dialog(title) is None, "the dialog %r to close" % title)

    def send(self, signum):
        self.process.send_signal(signum)

    def stray_files(self):
        """Files in the data folder other than records.dat."""
        present = os.listdir(self.folder) if os.path.isdir(self.folder) else []
        return sorted(set(present) - {"records.dat"})

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait(harness.TIMEOUT)
        if self.log:
            self.log.close()
            self.log = None
        for root, dirs, _files in os.walk(self.home):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        shutil.rmtree(self.home, ignore_errors=True)


class TestCase(case.ProgramTestCase):
    """Tests of the native program on a screen of their own, bare unless WINDOW_MANAGER."""

    Game = Game
    PROGRAMS = ((EXE, "the native program (the linux preset)"),)


# --- an enlarged desktop -----------------------------------------------------------------

# The whole factors the program is tested at on an enlarged desktop (GDK_SCALE).
SCALES = (2, 3)


class BigScreen(screen.Screen):
    """Room for the window at 3x (660 x 780)."""

    SIZE = (1280, 1024)


class ScaledTestCase(TestCase):
    """Tests of the native program on a desktop scaled by FACTOR (GDK_SCALE), on a bare screen
    with room for the enlarged window. The timer's text is drawn in a font of the scaled size,
    not in enlarged pixels."""

    SCREEN = BigScreen
    FACTOR = None
    TIMER_TEXT_ENLARGED = False

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.screen._set("GDK_SCALE", str(cls.FACTOR))

    def start_game(self, **kwargs):
        return super().start_game(factor=self.FACTOR, **kwargs)
