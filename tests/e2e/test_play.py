"""scripts/play --windows as a Linux player uses it, with a HOME of its own: the Windows
program installed into the player's data folder and run from there under Wine, its times kept
there, a window manager started on a bare display so Minimise can be undone, and the hint for
a machine with no display. (The native game's scripts/play and its launcher are tested in
tests/gtk/test_native_play.py.)"""

import os
import re
import shlex
import signal
import subprocess
import tempfile

import harness
from harness import places, records, screen, windows

PLAY = places.PLAY
BUILD_RECORDS = os.path.join(os.path.dirname(os.path.abspath(windows.EXE)), "records.dat")
BUILD_TIMEOUT = harness.BUILD_TIMEOUT


# Where the data folder is: XDG_DATA_HOME when it is set, ~/.local/share when not.
DATA_HOMES = {
    "XDG_DATA_HOME set": lambda home: (os.path.join(home, "xdg-data"), os.path.join(home, "xdg-data")),
    "XDG_DATA_HOME unset": lambda home: (None, os.path.join(home, ".local", "share")),
}


class PlayedGame(windows.Game):
    """The game as scripts/play starts it: installed into the data folder and run from there.
    The process is scripts/play's; its output is kept for the test to read."""

    def __init__(self, game_dir, env, own_group=False):
        """`own_group`: scripts/play leads a process group of its own, as a terminal's shell
        starts it, so that the group can be signalled."""
        super().__init__(folder=game_dir, install=False)
        self.env = env
        self.own_group = own_group

    def start(self):
        self._log = tempfile.NamedTemporaryFile(prefix="zelvo-play-", suffix=".log", delete=False)
        self.process = subprocess.Popen([PLAY, "--windows"], env=self.env, cwd="/", stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT,
                                        start_new_session=self.own_group)

        def appeared():
            if self.process.poll() is not None:
                raise AssertionError("scripts/play exited (code %s) before the game opened its window:\n%s"
                                     % (self.process.returncode, self.output()))
            mains = [w for w in windows.probe("windows") if w["class"] == windows.WINDOW_CLASS and w["visible"]]
            elsewhere = [w["image"] for w in mains if w["image"].lower() != windows.windows_path(self.exe).lower()]
            if elsewhere:
                raise AssertionError("the game runs from %s, not from %s" % (elsewhere[0], self.exe))
            return mains[0] if mains else None

        window = harness.wait_until(appeared, "the game's window, run from %s" % self.exe,
                                    timeout=BUILD_TIMEOUT, interval=0.5)
        self.hwnd = window["hwnd"]
        self.pid = window["pid"]
        harness.wait_until(self.x_window, "the game's X window")
        return harness.wait_until(lambda: (self.main_window() or {}).get("foreground") and self.main_window(),
                                  "the game's window to become the active one")

    def x_window(self):
        # The screen is the test's own: the one window named Zelvo is the game's.
        found = screen.visible_windows(name=harness.WINDOW_TITLE)
        return found[0] if len(found) == 1 else None

    def output(self):
        with open(self._log.name, errors="replace") as f:
            return f.read()


def read(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


class PlayTest(windows.TestCase):

    # A bare screen, as Xvfb gives it: scripts/play has to see to the window manager.
    WINDOW_MANAGER = False

    def play(self, game_dir, env, own_group=False):
        game = PlayedGame(game_dir, env, own_group)
        self.addCleanup(game.stop)
        game.start()
        return game

    def close_played(self, game):
        code = self.close_game(game)
        self.assertEqual(code, 0, "scripts/play ended with %s:\n%s" % (code, game.output()))
        self.assertFalse(screen.has_window_manager(),
                         "the window manager scripts/play started is still running")

    def test_the_game_runs_from_the_data_folder_and_its_times_stay_there(self):
        table = [(b"Ada", 10), (b"Bo", 42)] + records.default_table()[2:]  # 10 is stored as 0D 0A
        kept = records.encode(records.image_of(table))
        for case, where in DATA_HOMES.items():
            with self.subTest(case):
                home = harness.temporary_home(self)
                xdg, data_home = where(home)
                game_dir = os.path.join(data_home, "zelvo")
                env = harness.player_environment(home, xdg)
                in_build = read(BUILD_RECORDS)

                # The first run: nothing in the data folder yet.
                game = self.play(game_dir, env)
                self.assertEqual(read(game.exe), read(windows.EXE), "the installed copy is not the build's")
                self.assertTrue(screen.has_window_manager(), "no window manager on the bare display")
                self.assert_undecorated_and_focused(game)
                self.minimise_and_restore(game, screen.activate)
                self.close_played(game)
                self.assertEqual(read(game.records_path), records.DEFAULT_FILE)
                self.assertEqual(read(BUILD_RECORDS), in_build, "records.dat written in the build folder")
                self.assertEqual(game.stray_files(), [])
                # Wine's menu builder wrote nothing into the data folder: no launchers, file types
                # or empty applications/, mime/packages/ and desktop-directories/ folders.
                self.assertEqual(sorted(os.listdir(data_home)), ["zelvo"])

                # The second run finds a table of the player's and an older copy of the game: the
                # copy is replaced, the table kept.
                with open(game.records_path, "wb") as f:
                    f.write(kept)
                with open(game.exe, "wb") as f:
                    f.write(b"MZ an older build")
                game = self.play(game_dir, env)
                self.assertEqual(read(game.exe), read(windows.EXE))
                self.close_played(game)
                self.assertEqual(read(game.records_path), kept)
                self.assertEqual(game.stray_files(), [])

    def test_a_closing_terminal_ctrl_c_or_sigterm_closes_the_game_which_saves(self):
        # A table with bytes after it, which the game's save cuts away: killed, it would stay.
        table = records.encode(records.image_of([(b"Ada", 10), (b"Bo", 42)] + records.default_table()[2:]))
        cases = {"SIGHUP to the process group, as a closing terminal sends it": (signal.SIGHUP, True),
                 "SIGINT to the process group, as Ctrl+C sends it": (signal.SIGINT, True),
                 "SIGTERM to scripts/play alone": (signal.SIGTERM, False)}
        for case, (number, to_group) in cases.items():
            with self.subTest(case):
                home = harness.temporary_home(self)
                game_dir = os.path.join(home, ".local", "share", "zelvo")
                os.makedirs(game_dir)
                with open(os.path.join(game_dir, "records.dat"), "wb") as f:
                    f.write(table + b"left over")
                game = self.play(game_dir, harness.player_environment(home, None), own_group=True)
                if to_group:
                    os.killpg(game.process.pid, number)
                else:
                    game.process.send_signal(number)
                self.assertEqual(game.wait_exit(), 128 + number, game.output())
                self.assertEqual(read(game.records_path), table)
                self.assertEqual(game.stray_files(), [])
                self.assertEqual([w for w in windows.probe("windows") if w["class"] == windows.WINDOW_CLASS], [],
                                 "the game still runs")
                self.assertFalse(screen.has_window_manager(),
                                 "the window manager scripts/play started is still running")

    def test_an_older_table_in_the_build_folder_is_pointed_out_and_left_alone(self):
        old = read(BUILD_RECORDS)
        if old is None:
            old = records.encode(records.image_of([(b"Old", 77)] + records.default_table()[1:]))
            with open(BUILD_RECORDS, "wb") as f:
                f.write(old)
            self.addCleanup(os.remove, BUILD_RECORDS)
        home = harness.temporary_home(self)
        game_dir = os.path.join(home, ".local", "share", "zelvo")
        env = harness.player_environment(home, None)
        move = "mv \"%s\" \"%s\"" % (BUILD_RECORDS, os.path.join(game_dir, "records.dat"))
        # First with no table in the data folder, then with the one the first run left there.
        for advice in ("To keep those times", "The game uses the one in %s" % game_dir):
            with self.subTest(advice=advice):
                game = self.play(game_dir, env)
                self.close_played(game)
                said = game.output()
                self.assertIn("Your best times are kept in %s/records.dat." % game_dir, said)
                self.assertIn(BUILD_RECORDS, said)
                self.assertIn(advice, said)
                self.assertIn(move, said)
                self.assertEqual(read(BUILD_RECORDS), old)
                self.assertEqual(read(game.records_path), records.DEFAULT_FILE)

    def test_without_a_display_the_hint_sets_up_a_desktop_with_a_window_manager(self):
        env = dict(os.environ)
        env.pop("DISPLAY")
        result = subprocess.run([PLAY], env=env, capture_output=True, text=True, timeout=harness.TIMEOUT)
        self.assertEqual(result.returncode, 1)
        commands = [line.strip() for line in result.stderr.splitlines() if line.startswith("  ")]
        self.assertEqual(commands[-1], "DISPLAY=:1 scripts/play", result.stderr)
        self.assertTrue(any(c.startswith("x11vnc -display :1 ") for c in commands), result.stderr)

        # The commands that set up the desktop, on a display number nothing uses.
        number = next(n for n in range(20, 90) if not os.path.exists("/tmp/.X%d-lock" % n)
                      and not os.path.exists("/tmp/.X11-unix/X%d" % n))
        started = []

        def stop_started():
            for process in reversed(started):
                process.terminate()
                process.wait(harness.TIMEOUT)

        self.addCleanup(stop_started)
        for command in commands:
            if not command.endswith("&"):
                continue
            words = shlex.split(command[:-1].replace(":1", ":%d" % number))
            settings = dict(w.split("=", 1) for w in words if re.match(r"^[A-Z_]+=", w))
            words = [w for w in words if not re.match(r"^[A-Z_]+=", w)]
            started.append(subprocess.Popen(words, env=dict(env, **settings), stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            if words[0] == "Xvfb":
                harness.wait_until(lambda: os.path.exists("/tmp/.X11-unix/X%d" % number), "the hint's Xvfb")
        self.assertEqual([p.args[0] for p in started], ["Xvfb", "openbox"])
        harness.wait_until(lambda: screen.has_window_manager(":%d" % number),
                           "a window manager on the hint's display")


if __name__ == "__main__":
    harness.main()
