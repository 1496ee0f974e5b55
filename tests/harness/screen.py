"""The tests' own screens, and what X and a window manager hold of the windows on them.

A Screen is a fresh Xvfb of 1024 x 768, bare or looked after by a window manager (Debian's
openbox, or icewm). It takes the first free display number (Xvfb -displayfd), so tests side by
side never share one. While it is up, DISPLAY points at it, for the harness and for every
program a test starts.

A window manager starts in a home of its own, with a configuration of the test's own: nothing
in the tester's home (~/.config/openbox, ~/.icewm) changes how it places, focuses or frames a
window.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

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


# --- window managers of the tests' own --------------------------------------------------

# Openbox's settings: its packaged defaults (the keys, the mouse, the theme), with focus given
# as a desktop gives it: a new window takes the focus, a click gives it, the pointer does not.
OPENBOX_DEFAULTS = "/etc/xdg/openbox/rc.xml"
OPENBOX_NAMESPACE = "http://openbox.org/3.4/rc"
OPENBOX_SETTINGS = {
    "focus/focusNew": "yes",
    "focus/followMouse": "no",
    "focus/focusLast": "yes",
    "focus/underMouse": "no",
    "placement/policy": "Smart",
}

# Icewm's preferences: focus by a click, and a new window (a dialog included) focused when it
# is mapped.
ICEWM_PREFERENCES = """\
# The preferences of a test's own icewm.
ClickToFocus=1
FocusOnAppRaise=1
RequestFocusOnAppRaise=1
FocusOnMap=1
FocusOnMapTransient=1
FocusOnMapTransientActive=1
"""


def own_home_environment(home):
    """The environment of a program whose home, and XDG folders, are `home`'s alone."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_CONFIG_DIRS="/etc/xdg", XDG_DATA_DIRS="/usr/local/share:/usr/share")
    for name in ("ICEWM_PRIVCFG", "XDG_RUNTIME_DIR", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"):
        env.pop(name, None)
    return env


def openbox_config(home, settings=None):
    """Writes openbox's configuration into `home` (OPENBOX_SETTINGS over the packaged
    defaults, then `settings`: {"section/element": text}) and returns its path."""
    ElementTree.register_namespace("", OPENBOX_NAMESPACE)
    tree = ElementTree.parse(OPENBOX_DEFAULTS)
    root = tree.getroot()
    for path, text in dict(OPENBOX_SETTINGS, **(settings or {})).items():
        parent = root
        for name in path.split("/"):
            child = parent.find("{%s}%s" % (OPENBOX_NAMESPACE, name))
            if child is None:
                child = ElementTree.SubElement(parent, "{%s}%s" % (OPENBOX_NAMESPACE, name))
            parent = child
        parent.text = text
    folder = os.path.join(home, ".config", "openbox")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "rc.xml")
    tree.write(path, encoding="utf-8", xml_declaration=True)
    return path


def window_manager_command(name, home, openbox_settings=None):
    """The command that starts window manager `name` (openbox or icewm) with the configuration
    written into `home`."""
    if name == "openbox":
        return ["openbox", "--sm-disable", "--config-file", openbox_config(home, openbox_settings)]
    if name == "icewm":
        folder = os.path.join(home, ".icewm")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "preferences"), "w") as f:
            f.write(ICEWM_PREFERENCES)
        return ["icewm", "--config=" + os.path.join(folder, "preferences")]
    raise ValueError("no window manager %r" % name)


class Screen:
    """An Xvfb screen of the tests' own (1024 x 768 unless SIZE says otherwise), with a window
    manager on it when `window_manager` names one (True is openbox), started in a home of its
    own with the configuration of window_manager_command (`openbox_settings` over openbox's);
    while it is up DISPLAY points at it."""

    SIZE = SIZE

    def __init__(self, window_manager, openbox_settings=None):
        self.window_manager = "openbox" if window_manager is True else window_manager
        self.openbox_settings = openbox_settings
        self.processes = []
        self.display = None
        self._saved = {}
        self._home = None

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
            self.start_window_manager(self.window_manager)
        return self

    def start_window_manager(self, name):
        """Starts window manager `name` on the screen, in a home of its own, and waits until it
        looks after the screen."""
        self._home = tempfile.mkdtemp(prefix="zelvo-wm-home-")
        command = window_manager_command(name, self._home, self.openbox_settings)
        self.processes.append(subprocess.Popen(command, env=own_home_environment(self._home),
                                               cwd=self._home, stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        harness.wait_until(has_window_manager, "%s to look after %s" % (name, self.display))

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
        if self._home:
            shutil.rmtree(self._home, ignore_errors=True)
            self._home = None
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
