"""The native program in a Wayland session with no X display, under weston's headless
compositor (its pixman renderer, so the screen can be read back): the game's idle window on
the screen pixel for pixel; the window's app_id the desktop entry's id; the compositor going
away (the session's end) saving records.dat's exact bytes, the game ending quietly with
status 0; and scripts/play starting the game there."""

import itertools
import os
import re
import shutil
import signal
import subprocess
import tempfile
import unittest

import harness
from harness import images, native, places, records, screen

SCREEN = screen.SIZE
_sockets = itertools.count()


class Compositor:
    """A headless weston of the test's own: its runtime folder and its socket."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="zelvo-wayland-")
        os.chmod(self.runtime, 0o700)
        self.socket = "zelvo-test-%d-%d" % (os.getpid(), next(_sockets))
        self.log = tempfile.TemporaryFile()
        # --debug lets weston-screenshooter read the screen back.
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--socket=" + self.socket,
             "--width=%d" % SCREEN[0], "--height=%d" % SCREEN[1], "--no-config", "--idle-time=0",
             "--debug"],
            env=dict(self.environment(), XDG_RUNTIME_DIR=self.runtime), stdin=subprocess.DEVNULL,
            stdout=self.log, stderr=subprocess.STDOUT)
        harness.wait_until(lambda: os.path.exists(os.path.join(self.runtime, self.socket)),
                          "weston's socket")

    def environment(self, base=None):
        """A Wayland-only session's environment: no X display."""
        env = dict(base if base is not None else os.environ, XDG_RUNTIME_DIR=self.runtime,
                   WAYLAND_DISPLAY=self.socket)
        env.pop("DISPLAY", None)
        return env

    def screenshot(self):
        folder = tempfile.mkdtemp(dir=self.runtime)
        subprocess.run(["weston-screenshooter"], env=self.environment(), cwd=folder, check=True,
                       capture_output=True, timeout=harness.TIMEOUT)
        (name,) = os.listdir(folder)
        image = images.Image.open(os.path.join(folder, name)).convert("RGB")
        shutil.rmtree(folder)
        return image

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(harness.TIMEOUT)
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def find(screen, picture):
    """Where `picture` is shown whole on `screen`, or None."""
    width = picture.width
    first_row = picture.crop((0, 0, width, 1)).tobytes()
    data = screen.tobytes()
    at = data.find(first_row)
    while at >= 0:
        y, x = divmod(at // 3, screen.width)
        if at % 3 == 0 and x + width <= screen.width and \
                screen.crop((x, y, x + width, y + picture.height)).tobytes() == picture.tobytes():
            return x, y
        at = data.find(first_row, at + 1)
    return None


class WaylandTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.skin = harness.Skin()
        cls.idle = cls.skin.idle_picture().convert("RGB")

    def compositor(self):
        compositor = Compositor()
        self.addCleanup(compositor.stop)
        return compositor

    def start_game(self, compositor, records_bytes=None, **variables):
        game = native.Game(records=records_bytes)
        self.addCleanup(game.stop)
        env = compositor.environment(dict(os.environ, HOME=game.home, XDG_DATA_HOME=game.data_home,
                                          **variables))
        game.log = tempfile.TemporaryFile()
        game.process = subprocess.Popen([native.EXE], env=env, cwd=game.home, stdin=subprocess.DEVNULL,
                                        stdout=game.log, stderr=subprocess.STDOUT)
        self.wait_shown(compositor, lambda: game.process.poll() is None)
        return game

    def wait_shown(self, compositor, running):
        def shown():
            if not running():
                raise AssertionError("the game ended before it showed its window")
            return find(compositor.screenshot(), self.idle)

        return harness.wait_until(shown, "the game's idle window on the Wayland screen", interval=0.3)

    def test_the_game_shows_its_window_on_wayland(self):
        compositor = self.compositor()
        game = self.start_game(compositor)
        game.send(signal.SIGTERM)
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.records(), records.DEFAULT_FILE)

    def test_the_compositor_going_away_saves_the_table(self):
        table = records.encode(records.image_of([(b"Ada", 10), (b"Ren\xe9", 2570)] + records.default_table()[2:]))
        for case, given, saved in (("no table yet", None, records.DEFAULT_FILE), ("a table", table, table)):
            with self.subTest(case):
                compositor = self.compositor()
                game = self.start_game(compositor, records_bytes=given)
                before = os.stat(game.records_path).st_ino if given else None
                printed = game.output()
                compositor.process.kill()
                # A quiet end (nothing more printed but, should the screen readers' bridge,
                # started after the first frame, be starting still, its word that it found no
                # accessibility bus), and a successful one: the table is saved.
                self.assertEqual(game.wait_exit(), 0, game.output())
                later = [line for line in game.output()[len(printed):].splitlines()
                         if line.strip() and not re.search(r"dbind-WARNING \*\*: .*AT-SPI", line)]
                self.assertEqual(later, [])
                self.assertEqual(game.records(), saved)
                # Written anew (a new file put in the old one's place), not merely left there.
                self.assertNotEqual(os.stat(game.records_path).st_ino, before)

    def test_the_windows_app_id_is_the_desktop_entrys_id(self):
        # WAYLAND_DEBUG: the client's requests as it sends them, on its standard error.
        compositor = self.compositor()
        game = self.start_game(compositor, WAYLAND_DEBUG="client")
        game.send(signal.SIGTERM)
        self.assertEqual(game.wait_exit(), 0)
        app_ids = re.findall(r'-> xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', game.output())
        self.assertEqual(app_ids, [harness.APP_ID])

    def test_scripts_play_starts_the_game_in_a_wayland_session(self):
        compositor = self.compositor()
        home = harness.temporary_home(self)
        env = compositor.environment(harness.player_environment(home, None))
        log = tempfile.TemporaryFile()
        self.addCleanup(log.close)
        play = subprocess.Popen([places.PLAY], env=env, cwd="/", stdin=subprocess.DEVNULL,
                                stdout=log, stderr=subprocess.STDOUT)
        self.addCleanup(lambda: play.poll() is None and (play.kill(), play.wait()))

        def running():
            if play.poll() is not None:
                log.seek(0)
                raise AssertionError("scripts/play exited (code %s):\n%s"
                                     % (play.returncode, log.read().decode(errors="replace")))
            return True

        harness.wait_until(lambda: running() and find(compositor.screenshot(), self.idle),
                          "the game's idle window on the Wayland screen",
                          timeout=harness.BUILD_TIMEOUT, interval=0.5)
        play.send_signal(signal.SIGTERM)
        self.assertEqual(play.wait(harness.TIMEOUT), 128 + signal.SIGTERM)
        with open(os.path.join(home, ".local", "share", "zelvo", "records.dat"), "rb") as f:
            self.assertEqual(f.read(), records.DEFAULT_FILE)


if __name__ == "__main__":
    harness.main()
