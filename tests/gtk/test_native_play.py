"""scripts/play as a Linux player uses it, with a HOME of its own, on a bare screen of the
test's own: the native game built and started, its table kept in the data folder, a window
manager started for as long as it runs, a signal to scripts/play closing the game with its
table saved; and --desktop-entry's launcher, which starts the game installed in the data
folder, with the icon in the hicolor theme's sizes."""

import os
import glob
import re
import signal
import subprocess
import tempfile

import harness
from harness import native, places, records, screen

PLAY = places.PLAY
ICONS = places.ICONS
BUILD_TIMEOUT = harness.BUILD_TIMEOUT


# Where the data folder is: XDG_DATA_HOME when it is set, ~/.local/share when not; and one whose
# path needs quoting and escaping in a launcher.
DATA_HOMES = {
    "XDG_DATA_HOME set": lambda home: (os.path.join(home, "xdg-data"),) * 2,
    "XDG_DATA_HOME unset": lambda home: (None, os.path.join(home, ".local", "share")),
    "an odd XDG_DATA_HOME": lambda home: (os.path.join(home, 'data "with" $odd `chars` \\ 100%'),) * 2,
}


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, _, names in os.walk(folder) for name in names
                  if not os.path.relpath(root, folder).startswith(".cache"))


def read(path):
    with open(path, "rb") as f:
        return f.read()


class NativePlayTest(native.TestCase):

    WINDOW_MANAGER = False

    def play(self, home, xdg):
        log = tempfile.TemporaryFile()
        self.addCleanup(log.close)
        process = subprocess.Popen([PLAY], env=harness.player_environment(home, xdg), cwd="/",
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self.addCleanup(lambda: process.poll() is None and (process.kill(), process.wait()))

        def appeared():
            if process.poll() is not None:
                log.seek(0)
                raise AssertionError("scripts/play exited (code %s) before the game opened its window:\n%s"
                                     % (process.returncode, log.read().decode(errors="replace")))
            found = screen.visible_windows(name=harness.WINDOW_TITLE)
            return found[0] if len(found) == 1 else None

        window = harness.wait_until(appeared, "the game's window", timeout=BUILD_TIMEOUT, interval=0.5)
        return process, window

    def test_the_native_game_plays_with_the_data_folders_table(self):
        kept = records.encode(records.image_of([(b"Ada", 10), (b"Bo", 42)] + records.default_table()[2:]))
        for case in ("XDG_DATA_HOME set", "XDG_DATA_HOME unset"):
            with self.subTest(case):
                home = harness.temporary_home(self)
                xdg, data_home = DATA_HOMES[case](home)
                table = os.path.join(data_home, "zelvo", "records.dat")

                # The first run: no table yet. A signal to scripts/play closes the game, which
                # saves, and the script ends as the signal asks.
                process, window = self.play(home, xdg)
                self.assertTrue(screen.has_window_manager(), "no window manager on the bare display")
                harness.wait_until(lambda: screen.xdotool("getwindowfocus").strip() == str(window),
                                  "the keyboard focus on the game")
                process.send_signal(signal.SIGTERM)
                self.assertEqual(process.wait(harness.TIMEOUT), 128 + signal.SIGTERM)
                self.assertEqual(read(table), records.DEFAULT_FILE)
                self.assertFalse(screen.has_window_manager(), "the window manager is still running")

                # The second run finds the player's table and keeps it, byte for byte.
                with open(table, "wb") as f:
                    f.write(kept)
                process, window = self.play(home, xdg)
                harness.wait_until(lambda: screen.xdotool("getwindowfocus").strip() == str(window),
                                  "the keyboard focus on the game")
                screen.xdotool("key", "Escape")
                self.assertEqual(process.wait(harness.TIMEOUT), 0)
                self.assertEqual(read(table), kept)
                self.assertEqual(sorted(os.listdir(os.path.dirname(table))), ["records.dat"])

    def test_the_desktop_entry_starts_the_game_installed_in_the_data_folder(self):
        for case in DATA_HOMES:
            with self.subTest(case):
                home = harness.temporary_home(self)
                xdg, data_home = DATA_HOMES[case](home)
                env = harness.player_environment(home, xdg)
                env.pop("DISPLAY")  # it opens nothing
                result = subprocess.run([PLAY, "--desktop-entry"], env=env, capture_output=True, text=True,
                                        timeout=BUILD_TIMEOUT)
                self.assertEqual(result.returncode, 0, result.stderr)
                launcher = os.path.join(data_home, "applications", "zelvo.desktop")
                installed = os.path.join(data_home, "zelvo", "zelvo")
                pictures = sorted(glob.glob(os.path.join(ICONS, "*", "apps", "zelvo.png")))
                self.assertEqual(len(pictures), 6)
                pngs = {picture: os.path.join(data_home, "icons", "hicolor", os.path.relpath(picture, ICONS))
                        for picture in pictures}
                self.assertEqual(files_under(home), sorted(os.path.relpath(p, home) for p in
                                                          [launcher, installed] + list(pngs.values())))
                self.assertEqual(read(installed), read(native.EXE))

                check = subprocess.run(["desktop-file-validate", launcher], capture_output=True, text=True,
                                       timeout=harness.TIMEOUT)
                self.assertEqual((check.returncode, check.stdout + check.stderr), (0, ""))
                with open(launcher) as f:
                    entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
                self.assertEqual(entry["Type"], "Application")
                self.assertEqual(entry["Name"], "Zelvo")
                self.assertEqual(entry["Icon"], "zelvo")
                self.assertEqual(entry["Terminal"], "false")
                self.assertEqual(exec_arguments(entry["Exec"]), [installed])
                for picture, png in pngs.items():
                    self.assertEqual(read(png), read(picture), png)

                # What the menu runs is the game itself, with its table in the data folder.
                game = subprocess.Popen([installed], env=dict(env, DISPLAY=self.screen.display),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
                self.addCleanup(lambda: game.poll() is None and (game.kill(), game.wait()))
                window = harness.wait_until(lambda: screen.visible_windows(game.pid, harness.WINDOW_TITLE),
                                           "the installed game's window")[0]
                self.assertEqual(screen.geometry(window)[2:], harness.WINDOW_SIZE)
                game.send_signal(signal.SIGTERM)
                self.assertEqual(game.wait(harness.TIMEOUT), 0)
                self.assertEqual(read(os.path.join(data_home, "zelvo", "records.dat")), records.DEFAULT_FILE)


STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}


def exec_arguments(value):
    """The program and arguments an Exec value of a desktop entry stands for: the string
    escapes undone, then the quoting, then the doubled percent signs (none other is used)."""
    text = re.sub(r"\\(.)", lambda m: STRING_ESCAPES.get(m.group(1), m.group(0)), value)
    arguments = []
    for quoted, plain in re.findall(r'"((?:[^"\\]|\\.)*)"|(\S+)', text):
        argument = re.sub(r"\\([\"`$\\])", r"\1", quoted) if quoted else plain
        arguments.append(argument.replace("%%", "%"))
    return arguments


if __name__ == "__main__":
    harness.main()
