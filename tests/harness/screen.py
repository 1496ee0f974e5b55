"""The tests' own screens, and what X and a window manager hold of the windows on them.

A Screen is a fresh Xvfb of 1024 x 768, bare or looked after by a window manager (Debian's
openbox). It takes the first free display number (Xvfb -displayfd), so tests side by side
never share one. While it is up, DISPLAY points at it, for the harness and for every program
a test starts.
"""

import os
import re
import signal
import subprocess

import harness

SIZE = (1024, 768)


def xdotool(*args, check=True):
    return subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True, text=True,
                          check=check, timeout=harness.TIMEOUT).stdout


def visible_windows(pid=None, name=None):
    """Visible X windows, by the process id their program gives them and by their title."""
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
                         timeout=harness.TIMEOUT).stdout
    values = [int(re.search(r"%s:\s*(-?\d+)" % key, out).group(1))
              for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return tuple(values)


def x_property(window, name):
    """A window property's values as xprop prints them, or None when it is not set."""
    return _property(["-id", str(window)], name)


def root_property(name):
    """A property of the root window, as x_property reads a window's."""
    return _property(["-root"], name)


def _property(where, name):
    out = subprocess.run(["xprop"] + where + ["-notype", name], capture_output=True,
                         text=True, timeout=harness.TIMEOUT).stdout.strip()
    if "=" in out:
        return out.split("=", 1)[1].strip()
    if ":" in out and "not found" not in out and "no such atom" not in out:
        return out.split(":", 1)[1].strip()
    return None


MWM_HINTS_DECORATIONS = 0x2


def motif_decorations(window):
    """The decorations the window asks the window manager for (_MOTIF_WM_HINTS), or None
    when it sets no such hint."""
    out = subprocess.run(["xprop", "-id", str(window), "_MOTIF_WM_HINTS"], capture_output=True,
                         check=True, timeout=harness.TIMEOUT).stdout.decode()
    if "=" not in out:
        return None
    flags, _functions, decorations = [int(v, 0) for v in out.split("=", 1)[1].split(",")[:3]]
    return decorations if flags & MWM_HINTS_DECORATIONS else None


def map_state(window):
    """IsViewable, IsUnMapped or IsUnviewable."""
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True,
                         check=True, timeout=harness.TIMEOUT).stdout
    return re.search(r"Map State:\s*(\w+)", out).group(1)


def frame_extents(window):
    """The window manager's frame around a window: (left, right, top, bottom)."""
    value = x_property(window, "_NET_FRAME_EXTENTS")
    return tuple(int(v) for v in value.split(",")) if value else None


def x_focus():
    return int(xdotool("getwindowfocus").strip())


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


def activate(window):
    """What a taskbar or a pager does: asks the window manager to activate the window."""
    subprocess.run(["xdotool", "windowactivate", "--sync", str(window)], check=True,
                   timeout=harness.TIMEOUT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def alt_tab(_window):
    """What a player does on a desktop with no taskbar: Alt+Tab to the window."""
    subprocess.run(["xdotool", "key", "alt+Tab"], check=True, timeout=harness.TIMEOUT)


RESTORE_WAYS = {"xdotool windowactivate": activate, "Alt+Tab": alt_tab}


class Screen:
    """An Xvfb screen of the tests' own (1024 x 768 unless SIZE says otherwise), with openbox
    on it (started with `openbox_options`) when `window_manager` is true; while it is up
    DISPLAY points at it."""

    SIZE = SIZE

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


class OnScreenOfItsOwn:
    """Puts a test class's cases on a screen of their own (SCREEN), made before the first and
    ended after the last; WINDOW_MANAGER says whether openbox runs there."""

    SCREEN = Screen
    WINDOW_MANAGER = False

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
