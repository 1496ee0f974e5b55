"""The native program's window on a bare display: one undecorated 220 x 260 window titled
"Zelvo", centred; the skin pixel for pixel with each button lit under the pointer; every way
of closing it (Esc, the Close button, SIGTERM, SIGHUP, SIGINT, the display going away)
saving records.dat in the data folder; a table read and written back byte for byte; a file
that cannot be read left as it was."""

import os
import signal

import native
from native import harness, records


class WindowTest(native.NativeTestCase):

    def test_one_undecorated_window_centred_and_titled(self):
        game = self.start_game()
        self.assertEqual(native.geometry(game.window), (402, 254, 220, 260))
        self.assertEqual(native.visible_windows(game.process.pid), [game.window])
        self.assertEqual(native.visible_windows(name="Zelvo"), [game.window])

    def test_the_idle_window_is_the_skin_pixel_for_pixel(self):
        game = self.start_game()
        self.wait_idle_picture(game)

    def test_each_button_lights_under_the_pointer_and_only_it(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        for lit in harness.BUTTONS:
            with self.subTest(lit=lit):
                self.hover(game, *harness.button_centre(lit))

                def shown():
                    return {name: "hover" if self.button_image(game, name) == hover else
                            "normal" if self.button_image(game, name) == normal else None
                            for name, (normal, hover) in self.skin.buttons.items()}

                expected = {name: "hover" if name == lit else "normal" for name in harness.BUTTONS}
                native.wait_until(lambda: shown() == expected, "%s lit" % lit)
        self.hover(game, *harness.FREE_SPOT)
        self.wait_idle_picture(game)

    def test_every_way_of_closing_saves_the_table(self):
        ways = {
            "Esc": lambda test, game: test.keys(game, "Escape"),
            "the Close button": lambda test, game: test.click(game, *harness.button_centre("close")),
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
        game = self.start_game(records_bytes=given)
        self.wait_idle_picture(game)
        self.keys(game, "Escape")
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.records(), given)

    def test_a_file_that_cannot_be_read_is_left_as_it_was(self):
        game = native.NativeGame()
        self.addCleanup(game.stop)
        os.makedirs(os.path.join(game.records_path, "inside"))
        game.start()
        self.wait_idle_picture(game)
        self.keys(game, "Escape")
        self.assertEqual(game.wait_exit(), 0)
        self.assertTrue(os.path.isdir(os.path.join(game.records_path, "inside")))
        self.assertEqual(sorted(os.listdir(game.folder)), ["records.dat"])


class SessionEndTest(native.ScreenTestCase):
    """The display going away is the end of the desktop session."""

    WINDOW_MANAGER = False

    def test_the_display_going_away_saves_the_table(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        # The test's own connection goes first: Xlib ends a process whose server goes away.
        self.display.close()
        self.screen.stop_server()
        game.wait_exit()
        self.assertEqual(game.records(), records.DEFAULT_FILE)


if __name__ == "__main__":
    native.main()
