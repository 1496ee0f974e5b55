"""The release archive for Windows players, zelvo-1.0-win32.zip, made by CPack as the README
says: what it holds, and the game in it started from the unpacked folder."""

import os
import subprocess
import tempfile
import zipfile

import harness
import records

BUILD = os.path.dirname(os.path.abspath(harness.EXE))
CPACK_CONFIG = os.environ.get("ZELVO_CPACK_CONFIG") or os.path.join(BUILD, "CPackConfig.cmake")
CPACK = os.environ.get("ZELVO_CPACK") or "cpack"
ARCHIVE = "zelvo-1.0-win32.zip"
FOLDER = "zelvo-1.0-win32"


def read(path):
    with open(path, "rb") as f:
        return f.read()


class ReleaseTest(harness.GameTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.work = tempfile.mkdtemp(prefix="zelvo-release-")
        made = subprocess.run([CPACK, "--config", CPACK_CONFIG, "-B", cls.work], capture_output=True,
                              text=True, timeout=600)
        if made.returncode != 0:
            raise AssertionError("cpack failed:\n%s%s" % (made.stdout, made.stderr))
        cls.archive = os.path.join(cls.work, ARCHIVE)
        listing = subprocess.run(["unzip", "-l", cls.archive], capture_output=True, text=True, check=True,
                                 timeout=harness.TIMEOUT).stdout
        print("\n" + listing)

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["rm", "-rf", cls.work])
        super().tearDownClass()

    def test_the_archive_holds_the_stripped_game_and_a_plain_text_read_me(self):
        with zipfile.ZipFile(self.archive) as archive:
            self.assertEqual(sorted(archive.namelist()), [FOLDER + "/README.txt", FOLDER + "/zelvo.exe"])
            self.assertIsNone(archive.testzip())
            shipped = archive.read(FOLDER + "/zelvo.exe")
            readme = archive.read(FOLDER + "/README.txt")

        # The game is the built one byte for byte, which carries no debugging sections.
        self.assertEqual(shipped, read(harness.EXE), "the archive's game is not the one the build ships")
        sections = subprocess.run([harness.OBJDUMP, "-h", harness.EXE], capture_output=True, text=True,
                                  check=True, timeout=harness.TIMEOUT).stdout
        self.assertNotIn(".debug", sections)

        # Plain ASCII with Windows line ends throughout, naming the file the times are kept in.
        readme.decode("ascii")
        lines = readme.split(b"\r\n")
        self.assertEqual(lines[-1], b"", "the read-me does not end with a line end")
        self.assertFalse([line for line in lines if b"\r" in line or b"\n" in line],
                         "a line end that is not CR LF")
        self.assertEqual(lines[0], b"Zelvo 1.0")
        self.assertIn(b"records.dat", readme)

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
        self.assertEqual(sorted(os.listdir(folder)), ["README.txt", "records.dat", "zelvo.exe"])


if __name__ == "__main__":
    harness.main()
