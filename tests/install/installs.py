"""What the install tests share: the linux build, cmake --install into a scratch folder, what
a desktop entry's Exec stands for, and the checks every installed copy of the game passes
(its desktop entry and metainfo validated, its icons the artwork's).

ZELVO_BUILD and ZELVO_CMAKE (set by tests/install/install.cmake) name the linux build and the
cmake that made it.
"""

import os
import re
import signal
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.environ.get("ZELVO_BUILD") or os.path.dirname(os.environ.get("ZELVO_NATIVE") or
                                                          os.path.join(ROOT, "build", "linux", "zelvo"))
CMAKE = os.environ.get("ZELVO_CMAKE") or "cmake"
ICONS = os.path.join(ROOT, "resources", "icons", "hicolor")
APP_ID = "org.zelvo.Zelvo"
TIMEOUT = 300


def _project(name):
    """The build's version or summary (project(VERSION DESCRIPTION) in CMakeLists.txt, as the
    build's cache keeps it)."""
    with open(os.path.join(BUILD, "CMakeCache.txt"), encoding="utf-8") as f:
        found = re.search(r"^CMAKE_PROJECT_%s:STATIC=(.+)$" % name, f.read(), re.M)
    return found.group(1)


VERSION = _project("VERSION")
SUMMARY = _project("DESCRIPTION")
# The package's version: the build's, with Debian's revision (debian/changelog).
DEB_VERSION = subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(ROOT, "debian", "changelog"), "-S",
                              "Version"], capture_output=True, text=True, check=True).stdout.strip()

sys.path.insert(0, os.path.join(ROOT, "tests"))
import harness  # noqa: E402  the end-to-end harness: waits, the window's title and size
from harness import screen  # noqa: E402  the test's own screens and what X holds of a window


def run(args, check=True, **kwargs):
    kwargs.setdefault("timeout", TIMEOUT)
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if check and done.returncode != 0:
        raise AssertionError("%s failed (%d):\n%s%s" % (" ".join(args), done.returncode, done.stdout, done.stderr))
    return done


def read(path):
    with open(path, "rb") as f:
        return f.read()


def files_under(folder):
    """The files under a folder, relative to it, in name order."""
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, _, names in os.walk(folder) for name in names)


def install(test, prefix, strip=True):
    """cmake --install of the linux build into `prefix`, removed after the test; returns the
    prefix."""
    test.addCleanup(lambda: subprocess.run(["rm", "-rf", prefix]))
    args = [CMAKE, "--install", BUILD, "--prefix", prefix] + (["--strip"] if strip else [])
    run(args)
    return prefix


def check_hardened(test, program):
    """The installed game hardened as Debian's packages are: devscripts' hardening-check finds a
    position-independent executable, the stack protector, fortified functions, read-only
    relocations and immediate binding. Its control-flow check is left out: Debian 12's C
    library start files (Scrt1.o, crti.o, crtn.o) carry no IBT or SHSTK marks, so no program
    linked there has them, -fcf-protection or not. No section of compiler notes (.comment) is
    left."""
    report = run(["hardening-check", "--nocfprotection", program], check=False)
    print(report.stdout + report.stderr)
    test.assertEqual(report.returncode, 0, report.stdout + report.stderr)
    sections = run(["readelf", "--section-headers", "--wide", program]).stdout
    test.assertNotIn(" .comment ", sections)


def scratch_folder(test, name):
    """A new folder for the test whose own name is `name`."""
    parent = tempfile.mkdtemp(prefix="zelvo-install-")
    test.addCleanup(lambda: subprocess.run(["rm", "-rf", parent]))
    return os.path.join(parent, name)


def artwork_icons():
    """The hicolor sizes the artwork draws: {"16x16": path, ...}."""
    return {size: os.path.join(ICONS, size, "apps", "zelvo.png") for size in sorted(os.listdir(ICONS))
            if os.path.isfile(os.path.join(ICONS, size, "apps", "zelvo.png"))}


def png_size(data):
    """A PNG's width and height, from its header."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", data[16:24])


# --- desktop entries ----------------------------------------------------------------------

STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}


def unescape(value):
    """A string value of a desktop entry as the file holds it, its escapes undone."""
    return re.sub(r"\\(.)", lambda m: STRING_ESCAPES.get(m.group(1), m.group(0)), value)


def exec_arguments(value):
    """The program and arguments an Exec value of a desktop entry stands for: the string
    escapes undone, then the quoting, then the doubled percent signs (no other field code is
    used)."""
    arguments = []
    for quoted, plain in re.findall(r'"((?:[^"\\]|\\.)*)"|(\S+)', unescape(value)):
        argument = re.sub(r"\\([\"`$\\])", r"\1", quoted) if quoted else plain
        if "%" in argument.replace("%%", ""):
            raise AssertionError("a field code in Exec: %r" % value)
        arguments.append(argument.replace("%%", "%"))
    return arguments


def read_entry(path):
    """The keys of a desktop entry's [Desktop Entry] group, as the file holds them."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    assert lines[0] == "[Desktop Entry]", lines[0]
    return dict(line.split("=", 1) for line in lines[1:] if "=" in line and not line.startswith("#"))


def runs_program(test, entry, program):
    """Whether the entry's Exec runs `program` with no arguments: the program itself, or env
    with it (for a path with a percent sign, which launchers look up before they undo the
    doubling)."""
    arguments = exec_arguments(entry["Exec"])
    test.assertIn(arguments, ([program], ["env", program]), entry["Exec"])
    test.assertEqual(arguments[0] == "env", "%" in program, entry["Exec"])
    test.assertEqual(unescape(entry["TryExec"]), program)


# --- the checks every installed copy passes -------------------------------------------------

def check_installed_data(test, data_home, program):
    """The desktop entry, the icons and the metainfo that an install put in the data folder
    `data_home` for the game at `program`."""
    launcher = os.path.join(data_home, "applications", APP_ID + ".desktop")
    check = run(["desktop-file-validate", launcher], check=False)
    test.assertEqual((check.returncode, check.stdout + check.stderr), (0, ""))
    entry = read_entry(launcher)
    for key, value in {"Type": "Application", "Name": "Zelvo", "Icon": APP_ID, "Terminal": "false",
                       "Categories": "Game;LogicGame;", "StartupNotify": "true"}.items():
        test.assertEqual(entry.get(key), value, key)
    test.assertTrue(entry.get("Keywords", "").endswith(";"), entry.get("Keywords"))
    runs_program(test, entry, program)

    for size, picture in artwork_icons().items():
        icon = read(os.path.join(data_home, "icons", "hicolor", size, "apps", APP_ID + ".png"))
        test.assertEqual(icon, read(picture), size)
        test.assertEqual("%dx%d" % png_size(icon), size)

    validate_metainfo(test, os.path.join(data_home, "metainfo", APP_ID + ".metainfo.xml"))
    return entry


def validate_metainfo(test, metainfo):
    """appstreamcli finds nothing to say of the metainfo but its pedantic notes (the id's
    capitals, as the desktop's own applications have them)."""
    check = run(["appstreamcli", "validate", "--no-net", "--no-color", metainfo], check=False)
    said = [line for line in check.stdout.splitlines() if re.match(r"[EWI]: ", line)]
    test.assertEqual((check.returncode, said), (0, []), check.stdout + check.stderr)


# --- the launcher, opened as a desktop opens it -------------------------------------------

def process_ended(pid):
    """Whether a process is gone, or ended and waiting for its parent."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def start_from_launcher(test, launch, env, program):
    """Opens a desktop entry as a desktop does, with gio launch: `launch` is the entry's path,
    or the command that runs gio launch; sees the game's window appear on the display env
    names, started from the file `program`, and closes it with SIGTERM, as the session's end
    does: the game saves its table and ends."""
    log = tempfile.TemporaryFile()
    test.addCleanup(log.close)
    command = ["gio", "launch", launch] if isinstance(launch, str) else launch
    launched = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                              timeout=harness.TIMEOUT)
    log.seek(0)
    test.assertEqual(launched.returncode, 0, log.read())
    window = harness.wait_until(lambda: screen.visible_windows(name=harness.WINDOW_TITLE), "the game's window")[0]
    pid = int(screen.xdotool("getwindowpid", window))
    test.assertTrue(os.path.samefile("/proc/%d/exe" % pid, program), os.readlink("/proc/%d/exe" % pid))
    test.assertEqual(screen.geometry(window)[2:], harness.WINDOW_SIZE)
    os.kill(pid, signal.SIGTERM)
    harness.wait_until(lambda: process_ended(pid), "the game to end")
