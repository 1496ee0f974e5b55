"""The release archive for Windows players, zelvo-1.0-win32.zip, made by the build's package
target as the README says: what it holds, its checksum file, and the game in it started from
the unpacked folder."""

import hashlib
import os
import subprocess
import tempfile
import time
import zipfile

import harness
from harness import places, records, windows

BUILD = places.WINDOWS_BUILD
CMAKE = places.CMAKE
ARCHIVE = "zelvo-1.0-win32.zip"
FOLDER = "zelvo-1.0-win32"
CONTENTS = [FOLDER + "/zelvo.exe", FOLDER + "/README.txt", FOLDER + "/LICENSE.txt"]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def commit_time():
    out = subprocess.run(["git", "-C", places.ROOT, "log", "-1", "--format=%ct"], capture_output=True, text=True,
                         check=True, timeout=harness.TIMEOUT).stdout
    return int(out)


def crlf_lines(test, text, what):
    """The lines of a plain ASCII text with Windows line ends throughout."""
    text.decode("ascii")
    lines = text.split(b"\r\n")
    test.assertEqual(lines[-1], b"", "%s does not end with a line end" % what)
    test.assertFalse([line for line in lines if b"\r" in line or b"\n" in line],
                     "%s has a line end that is not CR LF" % what)
    return lines[:-1]


class ReleaseTest(windows.TestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        made = subprocess.run([CMAKE, "--build", BUILD, "--target", "package"], capture_output=True, text=True,
                              timeout=600)
        if made.returncode != 0:
            raise AssertionError("the package target failed:\n%s%s" % (made.stdout, made.stderr))
        cls.archive = os.path.join(BUILD, ARCHIVE)
        listing = subprocess.run(["unzip", "-l", cls.archive], capture_output=True, text=True, check=True,
                                 timeout=harness.TIMEOUT).stdout
        print("\n" + listing)

    def test_the_archive_holds_the_stripped_game_its_read_me_and_its_licence(self):
        with zipfile.ZipFile(self.archive) as archive:
            self.assertEqual(archive.namelist(), CONTENTS)
            self.assertIsNone(archive.testzip())
            shipped = archive.read(FOLDER + "/zelvo.exe")
            readme = archive.read(FOLDER + "/README.txt")
            licence = archive.read(FOLDER + "/LICENSE.txt")

        # The game is the built one byte for byte, which carries no debugging sections.
        self.assertEqual(shipped, read(windows.EXE), "the archive's game is not the one the build ships")
        sections = subprocess.run([places.OBJDUMP, "-h", windows.EXE], capture_output=True, text=True,
                                  check=True, timeout=harness.TIMEOUT).stdout
        self.assertNotIn(".debug", sections)

        # The read-me: plain ASCII with Windows line ends, telling a player what gets them going.
        lines = crlf_lines(self, readme, "README.txt")
        self.assertEqual(lines[0], b"Zelvo 1.0")
        for needed in (b"Extract", b"Windows protected your PC", b"More info", b"Run anyway", b"259",
                       b"records.dat", b"VirtualStore", b"MIT License", b"LICENSE.txt"):
            self.assertIn(needed, readme)

        # The licence: the tree's own, with Windows line ends.
        tree_licence = read(os.path.join(places.ROOT, "LICENSE"))
        self.assertIn(b"MIT License", tree_licence)
        self.assertIn(b"Copyright (c) 2026 the Zelvo authors", tree_licence)
        self.assertIn(b"Permission is hereby granted, free of charge", tree_licence)
        self.assertEqual(crlf_lines(self, licence, "LICENSE.txt"), tree_licence.split(b"\n")[:-1])

    def test_the_entries_carry_the_commit_time_and_nothing_of_the_machine(self):
        stamp = int(os.environ.get("SOURCE_DATE_EPOCH") or commit_time())
        with zipfile.ZipFile(self.archive) as archive:
            for entry in archive.infolist():
                with self.subTest(entry.filename):
                    # Zip times are in two-second steps, read here as UTC.
                    self.assertEqual(entry.date_time, time.gmtime(stamp - stamp % 2)[:6])
                    self.assertEqual((entry.create_system, entry.extra), (0, b""))
                    self.assertEqual(entry.compress_type, zipfile.ZIP_DEFLATED)

    def test_the_checksum_file_names_the_archive_and_its_sha256(self):
        digest = hashlib.sha256(read(self.archive)).hexdigest()
        self.assertEqual(read(self.archive + ".sha256"), ("%s  %s\n" % (digest, ARCHIVE)).encode())
        checked = subprocess.run(["sha256sum", "-c", ARCHIVE + ".sha256"], cwd=BUILD, capture_output=True,
                                 text=True, timeout=harness.TIMEOUT)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_the_game_starts_from_the_unpacked_folder_and_keeps_its_times_there(self):
        unpacked = tempfile.mkdtemp(prefix="zelvo-unpacked-")
        self.addCleanup(subprocess.run, ["rm", "-rf", unpacked])
        subprocess.run(["unzip", "-q", self.archive, "-d", unpacked], check=True, timeout=harness.TIMEOUT)
        folder = os.path.join(unpacked, FOLDER)
        game = self.start_game(folder=folder)
        _, _, board = self.new_game(game)
        self.assertEqual(sorted(board), list(range(16)))
        self.assertEqual(self.close_game(game), 0)
        self.assertEqual(read(game.records_path), records.DEFAULT_FILE)
        self.assertEqual(sorted(os.listdir(folder)), ["LICENSE.txt", "README.txt", "records.dat", "zelvo.exe"])


if __name__ == "__main__":
    harness.main()
