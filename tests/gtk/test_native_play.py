"""scripts/play as a Linux player uses it, with a HOME of its own, on a bare screen of the
test's own: the native game built and started, its table kept in the data folder, a window
manager started for as long as it runs, a signal to scripts/play closing the game with its
table saved; --desktop-entry's install for the player alone (the game in ~/.local/bin, the
package's files in the data folder's parent, the launcher there starting that game through
gio launch, also from a home whose path has a space and a percent sign), taking the place of
an earlier version's launcher; and --remove, which takes it all away again but the table."""

import os
import signal
import subprocess
import sys
import tempfile

import harness
from harness import native, places, records, screen

sys.path.insert(0, os.path.join(places.ROOT, "tests", "install"))
import installs  # noqa: E402  the installed game's files and their checks

PLAY = places.PLAY
ICONS = places.ICONS
BUILD_TIMEOUT = harness.BUILD_TIMEOUT


# Where the data folder is: XDG_DATA_HOME when it is set, ~/.local/share when not; and one whose
# path needs quoting and escaping in a launcher.
DATA_HOMES = {
    "XDG_DATA_HOME set": lambda home: (os.path.join(home, "xdg-data"),) * 2,
    "XDG_DATA_HOME unset": lambda home: (None, os.path.join(home, ".local", "share")),
    "an odd XDG_DATA_HOME": lambda home: (os.path.join(home, "data 'with' $odd `chars` #1 100%"),) * 2,
}


# The player's installs: for each data folder, and for a home whose path, and so the install's
# prefix ~/.local, has a space and a percent sign; each with the name its home starts with.
INSTALLS = dict({case: "zelvo-home-" for case in DATA_HOMES},
                **{"a home with a space and a %": "zelvo home $odd `chars` 100% "})


def temporary_home(test, prefix="zelvo-home-"):
    home = tempfile.mkdtemp(prefix=prefix)
    test.addCleanup(lambda: subprocess.run(["rm", "-rf", home]))
    return home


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
        self.output = log
        return process, window

    def assert_quiet(self, said=None):
        """What scripts/play printed held nothing of cmake's (its build went well)."""
        if said is None:
            self.output.seek(0)
            said = self.output.read().decode(errors="replace")
        for word in CMAKE_WORDS:
            self.assertNotIn(word, said, said)

    def test_the_native_game_plays_with_the_data_folders_table(self):
        kept = records.encode(records.image_of([(b"Ada", 10), (b"Bo", 42)] + records.default_table()[2:]))
        for case in ("XDG_DATA_HOME set", "XDG_DATA_HOME unset"):
            with self.subTest(case):
                home = temporary_home(self)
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
                self.assert_quiet()
                self.assertEqual(read(table), kept)
                self.assertEqual(sorted(os.listdir(os.path.dirname(table))), ["records.dat"])

    def test_the_players_install_starts_from_the_menu_and_goes_away_again(self):
        # What cmake --install of the linux build lays down in share/: the package's files.
        shared = os.path.join(installs.install(self, installs.scratch_folder(self, "prefix")), "share")
        for case, home_name in INSTALLS.items():
            with self.subTest(case):
                home = temporary_home(self, home_name)
                xdg, data_home = DATA_HOMES[case if case in DATA_HOMES else "XDG_DATA_HOME unset"](home)
                env = harness.player_environment(home, xdg)
                env.pop("DISPLAY")  # it opens nothing
                result = self.run_play(env, "--desktop-entry")
                self.assert_quiet(result.stdout + result.stderr)

                # Installed again, as a newer build is: what the earlier install laid down and this
                # one does not (here an icon size of an earlier artwork, in folders it made) goes,
                # and the folders it made stay on the record.
                record = os.path.join(data_home, "zelvo", "installed-files")
                dropped = os.path.join(data_home, "icons", "hicolor", "512x512", "apps", installs.APP_ID + ".png")
                os.makedirs(os.path.dirname(dropped))
                with open(dropped, "wb") as f:
                    f.write(read(os.path.join(ICONS, "256x256", "apps", "zelvo.png")))
                with open(record) as f:
                    lines = f.read().splitlines()
                with open(record, "w") as f:
                    f.write("\n".join([dropped] + lines + [os.path.dirname(dropped), os.path.dirname(
                        os.path.dirname(dropped))]) + "\n")
                self.run_play(env, "--desktop-entry")
                self.assertFalse(os.path.exists(dropped))

                # The game in ~/.local/bin and the package's files in the data folder's parent,
                # byte for byte but for the launcher, which names the game where it is; and the
                # record of the install.
                program = os.path.join(home, ".local", "bin", "zelvo")
                self.assertEqual(files_under(home), sorted(
                    os.path.relpath(p, home) for p in
                    [program, record] + [os.path.join(data_home, f) for f in installs.files_under(shared)]))
                self.assertEqual(read(program), read(os.path.join(os.path.dirname(shared), "games", "zelvo")))
                for name in installs.files_under(shared):
                    if not name.startswith("applications/"):
                        self.assertEqual(read(os.path.join(data_home, name)), read(os.path.join(shared, name)), name)
                installs.check_installed_data(self, data_home, program)

                # The launcher, opened as a desktop opens it, starts that game, which keeps its
                # table in the data folder.
                launcher = os.path.join(data_home, "applications", installs.APP_ID + ".desktop")
                installs.start_from_launcher(self, launcher, dict(env, DISPLAY=self.screen.display), program)
                table = os.path.join(data_home, "zelvo", "records.dat")
                self.assertEqual(read(table), records.DEFAULT_FILE)

                # --remove takes away all it laid down and the folders it made, and keeps the table.
                self.run_play(env, "--remove")
                self.assertEqual(files_under(home), [os.path.relpath(table, home)])
                self.assertEqual(folders_under(home), folders_above(table, home))
                self.run_play(env, "--remove")

    def test_the_install_takes_the_place_of_an_earlier_launcher(self):
        home = temporary_home(self, "zelvo-home-")
        data_home = os.path.join(home, ".local", "share")
        env = harness.player_environment(home, None)
        env.pop("DISPLAY")
        earlier = {
            "applications/zelvo.desktop": EARLIER_LAUNCHER.replace("@GAME@", os.path.join(data_home, "zelvo", "zelvo")),
            "zelvo/zelvo": read(native.EXE),
            "icons/hicolor/32x32/apps/zelvo.png": read(os.path.join(ICONS, "32x32", "apps", "zelvo.png")),
            # The player's own, which stay.
            "applications/other.desktop": "[Desktop Entry]\nType=Application\nName=Other\nExec=true\n",
            "zelvo/records.dat": records.DEFAULT_FILE,
        }
        for name, content in earlier.items():
            os.makedirs(os.path.dirname(os.path.join(data_home, name)), exist_ok=True)
            with open(os.path.join(data_home, name), "wb") as f:
                f.write(content.encode() if isinstance(content, str) else content)
        self.run_play(env, "--desktop-entry")
        left = [n for n in installs.files_under(data_home) if n in earlier]
        self.assertEqual(left, ["applications/other.desktop", "zelvo/records.dat"])
        self.run_play(env, "--remove")
        self.assertEqual(installs.files_under(data_home), ["applications/other.desktop", "zelvo/records.dat"])

    def test_a_folder_that_cmake_cannot_install_into_is_refused(self):
        for odd in ('"', "\\", ";", "${x}", "\n"):
            with self.subTest(odd=odd):
                home = temporary_home(self)
                env = harness.player_environment(home, os.path.join(home, "data %s here" % odd))
                result = subprocess.run([PLAY, "--desktop-entry"], env=env, capture_output=True, text=True,
                                        timeout=BUILD_TIMEOUT)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("Cannot install into %s" % env["XDG_DATA_HOME"], result.stderr)
                self.assertEqual(os.listdir(home), [])

    def test_a_build_that_fails_shows_cmakes_output(self):
        # A tree whose configure step fails: scripts/play shows what cmake said, and says what
        # failed, instead of starting anything.
        tree = tempfile.mkdtemp(prefix="zelvo-broken-tree-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", tree]))
        subprocess.run(["cp", "-a", os.path.join(places.ROOT, "scripts"),
                        os.path.join(places.ROOT, "CMakePresets.json"), tree], check=True)
        with open(os.path.join(tree, "CMakeLists.txt"), "w") as f:
            f.write("cmake_minimum_required(VERSION 3.25)\nproject(Broken CXX)\n"
                    "message(FATAL_ERROR \"the tree is broken on purpose\")\n")
        env = dict(harness.player_environment(temporary_home(self), None), DISPLAY=self.screen.display)
        result = subprocess.run([os.path.join(tree, "scripts", "play")], env=env, capture_output=True,
                                text=True, timeout=BUILD_TIMEOUT)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("the tree is broken on purpose", result.stderr)
        self.assertIn("play: building the linux game failed", result.stderr)
        self.assertEqual(screen.visible_windows(name=harness.WINDOW_TITLE), [])

    def run_play(self, env, option):
        result = subprocess.run([PLAY, option], env=env, capture_output=True, text=True, timeout=BUILD_TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result


# What cmake prints as it configures, builds and installs.
CMAKE_WORDS = ("Built target", "%]", "Build files", "-- Installing", "-- Up-to-date")


# The launcher that scripts/play --desktop-entry wrote before the game installed with cmake.
EARLIER_LAUNCHER = """[Desktop Entry]
Type=Application
Name=Zelvo
GenericName=Sliding-tile puzzle
Comment=Slide the tiles back into order, 1 to 15, against the clock
Exec=@GAME@
Icon=zelvo
Terminal=false
Categories=Game;LogicGame;
StartupWMClass=Zelvo
"""


def folders_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, names, _ in os.walk(folder) for name in names
                  if not os.path.relpath(os.path.join(root, name), folder).startswith(".cache"))


def folders_above(path, top):
    """The folders between `top` and `path`, relative to `top`."""
    parts = os.path.relpath(path, top).split(os.sep)[:-1]
    return sorted(os.path.join(*parts[:n]) for n in range(1, len(parts) + 1))


if __name__ == "__main__":
    harness.main()
