"""The native program's start, each case on a display of its own that no client has used
before (bare, and under openbox): nothing of OpenGL mapped into the process and no
GDK_VISUALS property left on the root window (the toolkit's record of an OpenGL probe), with
the toolkit's command-line options given or not; the window's WM_CLASS the application id that
names the desktop entry; and with no display to open, exit status 1 and a message that names
DISPLAY and WAYLAND_DISPLAY."""

import os
import re
import subprocess
import unittest

import harness
from harness import native, screen

# What of OpenGL a process maps when the toolkit probes the display's OpenGL: the GL vendor
# dispatch (libglvnd), Mesa's GLX and EGL, its DRI drivers and the buffer manager.
OPENGL = re.compile(r"/(libGL|libGLX|libGLdispatch|libEGL|libgbm|libglapi)[^/]*\.so|_dri\.so|/dri/")

# The toolkit's options, each set given on the command line in its own case ("{display}" is
# the test's display).
OPTION_SETS = (
    (),
    ("--display", "{display}"),
    ("--g-fatal-warnings",),
    ("--display={display}", "--gtk-module=", "--g-fatal-warnings"),
)


def opengl_mapped(pid):
    """The OpenGL libraries mapped into process `pid`."""
    with open("/proc/%d/maps" % pid) as maps:
        return sorted({line.split()[-1] for line in maps if OPENGL.search(line)})


class FreshDisplayTest(unittest.TestCase):
    """Each start on a screen of its own, made for it, so that it is the display's first
    toolkit client, as the first program of a desktop session is."""

    WINDOW_MANAGER = False

    def start_on_a_fresh_display(self, options):
        """The game started with `options` on a new display; both end with the case, or
        when the returned function is called."""
        display = screen.Screen(self.WINDOW_MANAGER).start()
        self.addCleanup(display.stop)
        args = [option.format(display=display.display) for option in options]
        game = native.Game(args=args)
        self.addCleanup(game.stop)
        game.start()

        def end():
            game.stop()
            display.stop()

        return game, end

    def test_no_opengl_and_no_visuals_probe(self):
        for options in OPTION_SETS:
            with self.subTest(options=" ".join(options) or "none"):
                game, end = self.start_on_a_fresh_display(options)
                # The window is mapped: the toolkit has made its visuals and drawn.
                harness.wait_until(lambda: screen.map_state(game.window) == "IsViewable",
                                   "the game's window mapped")
                self.assertEqual(opengl_mapped(game.process.pid), [])
                self.assertIsNone(screen.root_property("GDK_VISUALS"))
                end()

    def test_the_window_class_is_the_desktop_entrys_id(self):
        game, _ = self.start_on_a_fresh_display(())
        self.assertEqual(screen.x_property(game.window, "WM_CLASS"),
                         '"%s", "%s"' % (harness.APP_ID, harness.APP_ID))


class FreshOpenboxDisplayTest(FreshDisplayTest):
    """The same under a window manager (openbox, not itself a toolkit client)."""

    WINDOW_MANAGER = True


class NoDisplayTest(unittest.TestCase):

    def test_no_display_exits_1_naming_the_variables(self):
        home = harness.temporary_home(self)
        bare = dict(os.environ, HOME=home)
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            bare.pop(name, None)
        cases = {
            "none set": ({}, []),
            "DISPLAY of no server": ({"DISPLAY": ":%d" % (3000 + os.getpid() % 1000)}, []),
            "WAYLAND_DISPLAY of no compositor": ({"WAYLAND_DISPLAY": "zelvo-none-%d" % os.getpid(),
                                                   "XDG_RUNTIME_DIR": home}, []),
            "--display of no server": ({}, ["--display", ":%d" % (4000 + os.getpid() % 1000)]),
        }
        for case, (variables, args) in cases.items():
            with self.subTest(case):
                result = subprocess.run([native.EXE] + args, env=dict(bare, **variables), cwd=home,
                                        stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                        timeout=harness.TIMEOUT)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertTrue(result.stderr.startswith("zelvo: cannot open "), result.stderr)
                for name in ("DISPLAY", "WAYLAND_DISPLAY"):
                    self.assertRegex(result.stderr, r"\b%s\b" % name)
                self.assertNotIn("Gtk-WARNING", result.stderr)
                # Nothing was made in the data folder: the game never started.
                self.assertFalse(os.path.exists(os.path.join(home, ".local", "share", "zelvo")))


if __name__ == "__main__":
    harness.main()
