"""The native program's window on a bare screen, closed in the ways only a Linux program
meets: SIGTERM, SIGHUP and SIGINT (one with the About dialog open) and the display going away
each saving records.dat in the data folder; a table read and written back byte for byte; a
file that cannot be read left as it was. (The window, its skin, its buttons, Esc and the
Close button are tested for both programs in tests/shared.)"""

import os
import re
import signal

import harness
from harness import native, records


class WindowTest(native.TestCase):

    def test_every_signal_that_ends_it_saves_the_table(self):
        ways = {
            "SIGTERM": lambda test, game: game.send(signal.SIGTERM),
            "SIGHUP": lambda test, game: game.send(signal.SIGHUP),
            "SIGINT": lambda test, game: game.send(signal.SIGINT),
            "SIGTERM with the About dialog open": lambda test, game: (
                test.click(game, *harness.button_centre("about")), game.wait_dialog("About Zelvo"),
                game.send(signal.SIGTERM)),
        }
        for name, close in ways.items():
            with self.subTest(way=name):
                game = self.start_game()
                self.wait_idle_picture(game)
                self.assertFalse(os.path.exists(game.records_path))
                close(self, game)
                self.assertEqual(game.wait_exit(), 0)
                self.assertEqual(game.records(), records.DEFAULT_FILE)

    def test_a_table_comes_back_byte_for_byte(self):
        # Times of 10 and 2570 hold 0x0A bytes, stored as 0D 0A; a name keeps its bytes past
        # the NUL, and a Windows-1252 "é".
        table = [(b"Ren\xe9", 10), (b"tail\x00\x01\x02", 2570)] + records.default_table()[2:]
        given = records.encode(records.image_of(table))
        self.assertIn(b"\r\n", given)
        game = self.start_game(records=given)
        self.wait_idle_picture(game)
        self.keys(game, "Escape")
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.records(), given)

    def test_a_file_that_cannot_be_read_is_left_as_it_was(self):
        game = native.Game()
        self.addCleanup(game.stop)
        os.makedirs(os.path.join(game.records_path, "inside"))
        game.start()
        self.wait_idle_picture(game)
        self.keys(game, "Escape")
        self.assertEqual(game.wait_exit(), 0)
        self.assertTrue(os.path.isdir(os.path.join(game.records_path, "inside")))
        self.assertEqual(sorted(os.listdir(game.folder)), ["records.dat"])


class SessionEndTest(native.TestCase):
    """The display going away is the end of the desktop session."""

    def test_the_display_going_away_saves_the_table(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        # The test's own connection goes first: Xlib ends a process whose server goes away.
        printed = game.output()
        self.display.close()
        self.screen.stop_server()
        # A quiet end, and a successful one: the table is saved. Nothing more is printed but,
        # when the screen readers' bridge was still starting (it starts after the first frame),
        # its word that the accessibility bus went away with the display: on a display with no
        # session bus of its own, that bus is one started for the display, and ends with it.
        self.assertEqual(game.wait_exit(), 0, game.output())
        later = [line for line in game.output()[len(printed):].splitlines()
                 if line.strip() and not re.search(r"dbind-WARNING \*\*: .*AT-SPI", line)]
        self.assertEqual(later, [])
        self.assertEqual(game.records(), records.DEFAULT_FILE)


if __name__ == "__main__":
    harness.main()
