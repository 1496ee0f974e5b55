"""The game on 64-bit Windows, which runs the 32-bit game through WoW64: test_game.py's cases
(a game started, played to a win, the name entered, the table saved by Esc) in 64-bit Wine
prefixes of the build's own. Run with WINEARCH=win64, which makes the harness take its
64-bit prefixes (harness/windows.py)."""

import os

import harness
from harness import windows
from test_game import GameTest  # noqa: F401  (its cases run here too, in a 64-bit prefix)


class Wow64PrefixTest(windows.TestCase):

    def test_the_prefix_is_a_64_bit_windows(self):
        self.assertEqual(os.environ.get("WINEARCH"), "win64")
        # The prefix this class's desktop serves, as GameTest's does.
        prefix = os.environ["WINEPREFIX"]
        with open(os.path.join(prefix, "system.reg"), encoding="latin-1") as f:
            self.assertIn("#arch=win64\n", f.read())
        # Where 64-bit Windows keeps its 32-bit system DLLs for WoW64.
        self.assertTrue(os.path.isdir(os.path.join(prefix, "drive_c", "windows", "syswow64")))


if __name__ == "__main__":
    harness.main()
