"""Desktops of the tests' own: a fresh Xvfb screen, bare or looked after by a window manager
(Debian's openbox), served by a Wine server of its own; and what a window manager does with
the game's window (its frame, its map state, iconifying and restoring it).

The screen gets the first free display number (Xvfb -displayfd), so it never collides with
the display the other end-to-end tests run on. While it is up, DISPLAY and WINEPREFIX point
at it and its prefix, so the harness's games and probe run there.
"""

import os
import re
import signal
import subprocess
import tempfile

import harness

BUILD = os.path.dirname(os.path.abspath(harness.EXE))
# One Wine prefix for every desktop of the tests' own; its server is ended with each desktop,
# so a server never serves two displays.
PREFIX = os.path.join(BUILD, "desktop-wineprefix")


def has_window_manager(display=None):
    """Whether a window manager that follows the desktop standard looks after the display:
    the root window names its check window, and that window names itself."""
    env = dict(os.environ, DISPLAY=display) if display else None

    def check_window(*where):
        result = subprocess.run(["xprop"] + list(where) + ["-notype", "_NET_SUPPORTING_WM_CHECK"],
                                capture_output=True, text=True, env=env, timeout=harness.TIMEOUT)
        found = re.search(r"window id # (0x[0-9a-f]+)", result.stdout)
        return found.group(1) if result.returncode == 0 and found else None

    on_root = check_window("-root")
    return on_root is not None and check_window("-id", on_root) == on_root


class Screen:
    """An Xvfb screen of the tests' own (1024 x 768 unless SIZE says otherwise), with openbox
    on it (started with `openbox_options`) when `window_manager` is true; while it is up
    DISPLAY points at it."""

    SIZE = (1024, 768)

    def __init__(self, window_manager, openbox_options=()):
        self.window_manager = window_manager
        self.openbox_options = list(openbox_options)
        self.processes = []
        self.display = None
        self._saved = {}

    def _set(self, name, value):
        """Sets an environment variable for as long as the screen is up."""
        self._saved.setdefault(name, os.environ.get(name))
        os.environ[name] = value

    def start(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % self.SIZE,
                                 "-nolisten", "tcp"], pass_fds=(write_end,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self._set("DISPLAY", self.display)
        if self.window_manager:
            self.processes.append(subprocess.Popen(["openbox", "--sm-disable"] + self.openbox_options,
                                                   stdin=subprocess.DEVNULL,
                                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            harness.wait_until(has_window_manager, "openbox to look after %s" % self.display)
        return self

    def stop_server(self):
        """Ends the X server, as the end of a desktop session does."""
        xvfb = self.processes[0]
        if xvfb.poll() is None:
            xvfb.send_signal(signal.SIGTERM)
            xvfb.wait(harness.TIMEOUT)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(harness.TIMEOUT)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes = []
        for name, value in self._saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        self._saved = {}


class Desktop(Screen):
    """A screen of the tests' own served by a Wine server of its own: while it is up,
    WINEPREFIX points at the desktops' prefix too."""

    def start(self):
        self._set("WINEPREFIX", PREFIX)
        super().start()
        # Makes the prefix the first time, and starts its server for this display.
        subprocess.run([harness.WINE_RUN, "cmd", "/c", "exit", "0"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        return self

    def stop(self):
        if self.display:
            subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=harness.TIMEOUT)
        super().stop()


class OnScreenOfItsOwn:
    """Puts a test class's cases on a screen of their own (SCREEN), made before the first and
    ended after the last; WINDOW_MANAGER says whether openbox runs there."""

    SCREEN = Screen
    WINDOW_MANAGER = True

    @classmethod
    def setUpClass(cls):
        cls.screen = cls.SCREEN(cls.WINDOW_MANAGER).start()
        try:
            super().setUpClass()
        except BaseException:
            cls.screen.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        try:
            super().tearDownClass()
        finally:
            cls.screen.stop()


class DesktopTestCase(OnScreenOfItsOwn, harness.GameTestCase):
    """Game tests on a desktop of their own, with a Wine server of its own."""

    SCREEN = Desktop

    # What the X server and the window manager hold of a window.

    @staticmethod
    def x_property(window, name):
        """A window property's values as xprop prints them, or None when it is not set."""
        out = subprocess.run(["xprop", "-id", str(window), "-notype", name], capture_output=True,
                             text=True, timeout=harness.TIMEOUT).stdout.strip()
        if "=" in out:
            return out.split("=", 1)[1].strip()
        if ":" in out and "not found" not in out and "no such atom" not in out:
            return out.split(":", 1)[1].strip()
        return None

    @staticmethod
    def map_state(window):
        """IsViewable, IsUnMapped or IsUnviewable."""
        out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True,
                             check=True, timeout=harness.TIMEOUT).stdout
        return re.search(r"Map State:\s*(\w+)", out).group(1)

    def frame_extents(self, window):
        """The window manager's frame around a window: (left, right, top, bottom)."""
        value = self.x_property(window, "_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in value.split(",")) if value else None

    @staticmethod
    def x_focus():
        return int(subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, check=True,
                                  timeout=harness.TIMEOUT).stdout)

    # What a player sees and does.

    def assert_undecorated_and_focused(self, game):
        window = harness.wait_until(game.x_window, "the game's X window")
        self.assertEqual(harness.wait_until(lambda: self.frame_extents(window), "the frame extents"),
                         (0, 0, 0, 0), "the window manager framed the captionless window")
        self.assertEqual(game.x_geometry()[2:], harness.WINDOW_SIZE)
        harness.wait_until(lambda: self.x_focus() == window, "the keyboard focus on the game")
        self.assertTrue(game.main_window()["foreground"])
        # The skin is on the screen at the window's client origin, with nothing over it: the
        # board before a game shows the background in all its cells.
        harness.wait_until(lambda: harness.read_board(self.skin, self.client_image(game)) == (0,) * 16,
                           "the skin's empty board on the screen")

    def minimise_and_restore(self, game, restore):
        """Minimise unmaps the window; `restore(window)` brings it back, mapped, active and
        playable: a click on New game then deals a board."""
        window = harness.wait_until(game.x_window, "the game's X window")
        self.click(game, *harness.button_centre("minimise"))
        harness.wait_until(lambda: self.map_state(window) == "IsUnMapped", "the minimised window to be unmapped")
        harness.wait_until(lambda: game.main_window()["iconic"], "the window to be minimised")
        self.assertIn("Iconic", self.x_property(window, "WM_STATE") or "")
        restore(window)
        harness.wait_until(lambda: self.map_state(window) == "IsViewable", "the window to be mapped again")
        harness.wait_until(lambda: not game.main_window()["iconic"] and game.main_window()["foreground"],
                           "the window to be restored and active")
        harness.wait_until(lambda: self.x_focus() == window, "the keyboard focus back on the game")
        game.refresh_origin()
        _, _, board = self.new_game(game)
        self.assertEqual(sorted(board), list(range(16)))


def activate(window):
    """What a taskbar or a pager does: asks the window manager to activate the window."""
    subprocess.run(["xdotool", "windowactivate", "--sync", str(window)], check=True,
                   timeout=harness.TIMEOUT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def alt_tab(_window):
    """What a player does on a desktop with no taskbar: Alt+Tab to the window."""
    subprocess.run(["xdotool", "key", "alt+Tab"], check=True, timeout=harness.TIMEOUT)


RESTORE_WAYS = {"xdotool windowactivate": activate, "Alt+Tab": alt_tab}


def temporary_home(test):
    """A fresh HOME for one test, removed after it."""
    home = tempfile.mkdtemp(prefix="zelvo-home-")
    test.addCleanup(lambda: subprocess.run(["rm", "-rf", home]))
    return home
