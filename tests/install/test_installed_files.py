"""cmake --install of the native game, as a Linux program installs: into a prefix whose path
has a space and a percent sign, the game in games/ and in share/ what desktops and software
centres read: the desktop entry (valid, its Exec naming the installed game), the icon in the
artwork's sizes, the AppStream metainfo (valid, its release the game's version, and with the
screenshots where their address is given) and the manual page in section 6 (rendered by man,
naming every option the game answers, its key, its file and what it reads of the
environment); and the game's command line, answered on the terminal with no display."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import installs
from installs import APP_ID, SUMMARY, VERSION, run

PROGRAM = os.environ.get("ZELVO_NATIVE") or os.path.join(installs.BUILD, "zelvo")


def without_display(home):
    """A player's environment with no display at all, and a data folder of its own."""
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    return env


class InstalledFilesTest(unittest.TestCase):

    def test_the_install_lays_down_the_game_and_what_desktops_read(self):
        prefix = installs.install(self, installs.scratch_folder(self, "a prefix 100% odd"))
        icons = ["share/icons/hicolor/%s/apps/%s.png" % (size, APP_ID) for size in installs.artwork_icons()]
        self.assertEqual(installs.files_under(prefix), sorted(
            ["games/zelvo", "share/applications/%s.desktop" % APP_ID, "share/metainfo/%s.metainfo.xml" % APP_ID,
             "share/man/man6/zelvo.6.gz"] + icons))
        program = os.path.join(prefix, "games", "zelvo")
        self.assertEqual(run([program, "--version"]).stdout, "zelvo %s\n" % VERSION)
        installs.check_installed_data(self, os.path.join(prefix, "share"), program)

        # The metainfo names the desktop entry it goes with, and its release is the game's version.
        tree = run(["appstreamcli", "validate-tree", "--no-net", "--no-color", prefix], check=False)
        self.assertEqual(tree.returncode, 0, tree.stdout + tree.stderr)
        component = ElementTree.parse(os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml")).getroot()
        self.assertEqual(component.get("type"), "desktop-application")
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), APP_ID + ".desktop")
        self.assertEqual(component.find("launchable").get("type"), "desktop-id")
        self.assertEqual(component.findtext("project_license"), "MIT")
        self.assertEqual(component.findtext("provides/binary"), "zelvo")
        self.assertIsNotNone(component.find("content_rating[@type='oars-1.1']"))
        self.assertEqual([r.get("version") for r in component.findall("releases/release")], [VERSION])
        # The summary the build names once, in the metainfo and the desktop entry alike; the
        # keyboard among the controls (the arrows slide, Esc closes).
        self.assertEqual(component.findtext("summary"), SUMMARY)
        entry = installs.read_entry(os.path.join(prefix, "share", "applications", APP_ID + ".desktop"))
        self.assertEqual(entry["Comment"], SUMMARY)
        self.assertEqual([c.text for c in component.findall("supports/control")], ["pointing", "keyboard"])
        self.assertIsNone(component.find("screenshots"), "screenshots with no address to take them from")

    def test_the_manual_page_renders_and_names_what_the_game_answers(self):
        prefix = installs.install(self, installs.scratch_folder(self, "prefix"))
        page = os.path.join(prefix, "share", "man", "man6", "zelvo.6.gz")
        shown = run(["man", "--warnings", "-l", page], env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        self.assertEqual(shown.stderr, "")
        text = shown.stdout
        headings = re.findall(r"^([A-Z][A-Z ]+)$", text, re.M)
        self.assertEqual(headings, ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT",
                                    "EXIT STATUS"])
        self.assertRegex(text, r"^ZELVO\(6\) ")
        self.assertRegex(text, r"\nZelvo %s +\S+ +ZELVO\(6\)\n*$" % re.escape(VERSION))
        # Every option the game's help lists, its key, its file and the environment it reads.
        options = set(re.findall(r"^ +(?:-\w, )?(--[\w-]+)", run([PROGRAM, "--help-all"]).stdout, re.M))
        self.assertTrue({"--help", "--version", "--help-all", "--display"} <= options, options)
        self.assertIn("zelvo - %s" % SUMMARY, text)
        for name in sorted({"--help", "--version", "--help-all", "--display"}) + [
                "Left, Right, Up, Down", "Esc", "$XDG_DATA_HOME/zelvo/records.dat", "~/.local/share/zelvo/records.dat", "XDG_DATA_HOME",
                "HOME", "DISPLAY", "WAYLAND_DISPLAY"]:
            self.assertIn(name, text)

    def test_the_command_line_is_answered_on_the_terminal_without_a_display(self):
        cases = [
            # arguments, exit status, what standard output holds, what standard error holds
            (["--version"], 0, "^zelvo %s\n$" % re.escape(VERSION), "^$"),
            (["--help"], 0, r"^Usage:\n  zelvo \[OPTION…\]\n(.|\n)*\n  --version ", "^$"),
            (["--no-such-option"], 2, "^$", r"^zelvo: .*--no-such-option\n.*zelvo --help"),
            (["a-file"], 2, "^$", r"^zelvo: .*'a-file'\n.*zelvo --help"),
        ]
        for arguments, status, out, err in cases:
            with self.subTest(arguments=arguments):
                home = tempfile.mkdtemp(prefix="zelvo-command-line-")
                self.addCleanup(shutil.rmtree, home)
                done = run([PROGRAM] + arguments, check=False, env=without_display(home),
                           stdin=subprocess.DEVNULL)
                self.assertEqual(done.returncode, status, done.stdout + done.stderr)
                self.assertRegex(done.stdout, out)
                self.assertRegex(done.stderr, err)
                # The game did not start: its data folder was not touched.
                self.assertEqual(os.listdir(home), [])

    def test_the_metainfo_lists_the_screenshots_where_they_are_published(self):
        build = installs.scratch_folder(self, "build")
        address = "https://zelvo.example/docs"
        run([installs.CMAKE, "-S", installs.ROOT, "-B", build, "-DZELVO_GTK=ON", "-DZELVO_TESTS=OFF",
             "-DZELVO_SCREENSHOTS_URL=%s/" % address])
        metainfo = os.path.join(build, "data", APP_ID + ".metainfo.xml")
        installs.validate_metainfo(self, metainfo)
        shots = ElementTree.parse(metainfo).getroot().findall("screenshots/screenshot")
        self.assertEqual([shot.get("type") for shot in shots], ["default"] + [None] * (len(shots) - 1))
        for shot in shots:
            image = shot.find("image")
            self.assertTrue(shot.findtext("caption"))
            self.assertTrue(image.text.startswith(address + "/"), image.text)
            picture = installs.read(os.path.join(installs.ROOT, "docs", image.text[len(address) + 1:]))
            self.assertEqual(installs.png_size(picture), (int(image.get("width")), int(image.get("height"))),
                             image.text)


if __name__ == "__main__":
    unittest.main(verbosity=2, argv=[sys.argv[0]])
