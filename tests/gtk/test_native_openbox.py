"""The native program under a window manager (openbox, on a screen of its own): the window
undecorated and focused, closed by the window manager (Alt+F4), minimised and restored; a
whole game won with the real pointer and keyboard, the Victory and name dialogs framed with
their captions and centred on the game, an empty name refused, the name entered, and
records.dat's exact bytes; a cancelled name recording nothing; the count going on while a
dialog is open; a signal under the Victory dialog ending the game with its table saved."""

import signal
import time

import harness
from harness import images, native, records, screen
from harness.screen import frame_extents, x_focus


class OpenboxTest(native.TestCase):

    WINDOW_MANAGER = True

    def assert_dialog_framed_and_centred(self, game, title):
        """The dialog has the window manager's frame with its caption, the keyboard focus,
        and is centred on the game: across exactly, and down within its title bar (the
        toolkit centres the dialog's own rectangle, and the window manager hangs the frame
        from that place)."""
        dialog = game.wait_dialog(title)
        extents = harness.wait_until(lambda: frame_extents(dialog), "the frame of %r" % title)
        left, right, top, bottom = extents
        self.assertGreater(top, 0, "%r has no title bar" % title)
        harness.wait_until(lambda: x_focus() == dialog, "the keyboard focus on %r" % title)
        x, y, w, h = screen.geometry(dialog)
        gx, gy, gw, gh = screen.geometry(game.window)
        centre = ((x - left) + (w + left + right) / 2, (y - top) + (h + top + bottom) / 2)
        self.assertLessEqual(abs(centre[0] - (gx + gw / 2)), 2, title)
        self.assertLessEqual(abs(centre[1] - (gy + gh / 2)), top / 2 + 2, title)
        return dialog

    def test_undecorated_focused_and_minimised_and_restored(self):
        game = self.start_game()
        harness.wait_until(lambda: frame_extents(game.window) == (0, 0, 0, 0), "no frame on the game")
        harness.wait_until(lambda: x_focus() == game.window, "the keyboard focus on the game")
        self.wait_idle_picture(game)
        self.click(game, *harness.button_centre("minimise"))
        harness.wait_until(lambda: screen.map_state(game.window) == "IsUnMapped",
                          "the minimised window to be unmapped")
        self.assertIn("Iconic", screen.x_property(game.window, "WM_STATE") or "")
        screen.activate(game.window)
        harness.wait_until(lambda: screen.map_state(game.window) == "IsViewable",
                          "the window to be mapped again")
        game.refresh_origin()
        _, _, board = self.new_game(game)
        self.assertEqual(sorted(board), list(range(16)))

    def test_the_window_managers_close_saves_the_table(self):
        game = self.start_game()
        harness.wait_until(lambda: x_focus() == game.window, "the keyboard focus on the game")
        self.pointer.key("alt+F4")
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.records(), records.DEFAULT_FILE)

    def test_the_about_and_results_dialogs_while_the_clock_runs(self):
        game = self.start_game()
        self.new_game(game)
        left, top, right, bottom = harness.TIMER_STRIP

        def strip():
            return images.region(self.client_image(game), left, top, right - left, bottom - top)

        for button, title in (("about", "About Zelvo"), ("results", "Top Game Scores")):
            with self.subTest(title=title):
                self.click(game, *harness.button_centre(button))
                self.assert_dialog_framed_and_centred(game, title)
                if title == "About Zelvo":
                    # The count goes on while the dialog is open; the strip shows above it.
                    shown = strip()
                    harness.wait_until(lambda: strip() != shown, "the count to go on under %r" % title)
                self.pointer.key("Escape")
                game.wait_no_dialog(title)
        harness.wait_until(lambda: x_focus() == game.window, "the keyboard focus back on the game")
        self.assertTrue(game.process.poll() is None)

    def test_a_whole_game_won_and_the_name_entered(self):
        game = self.start_game()
        harness.wait_until(lambda: x_focus() == game.window, "the keyboard focus on the game")
        started = time.monotonic()
        before, after, board = self.new_game(game)
        self.solve(game, before, after, board)
        limit = int(time.monotonic() - started) + 1

        self.assert_dialog_framed_and_centred(game, "Victory!!!")
        self.pointer.key("Return")
        game.wait_no_dialog("Victory!!!")

        self.assert_dialog_framed_and_centred(game, "Top 10 result")
        # An empty name is refused with a message, and the dialog stays.
        self.pointer.key("Return")
        message = harness.wait_until(
            lambda: next((w for w in screen.visible_windows(game.process.pid, harness.WINDOW_TITLE)
                          if w != game.window), None), "the message titled Zelvo")
        harness.wait_until(lambda: x_focus() == message, "the keyboard focus on the message")
        self.pointer.key("Return")
        harness.wait_until(lambda: game.dialog("Top 10 result") and
                          screen.visible_windows(game.process.pid, harness.WINDOW_TITLE) == [game.window],
                          "the message to close and the name dialog to stay")
        name = "Ada Lovelace of the Analytical Engine Society"
        harness.wait_until(lambda: x_focus() == game.dialog("Top 10 result"), "the focus back on the name")
        self.pointer.type(name)
        self.pointer.key("Return")
        game.wait_no_dialog("Top 10 result")
        # The board is gone: the window shows the background and the buttons only.
        self.wait_idle_picture(game)

        harness.wait_until(lambda: x_focus() == game.window, "the keyboard focus back on the game")
        self.pointer.key("Escape")
        self.assertEqual(game.wait_exit(), 0)
        saved = game.records()
        rows = records.table_of(records.decode(saved))
        seconds = rows[0][2]
        self.assertTrue(0 <= seconds <= limit, "a time of %d s for a game of at most %d s" % (seconds, limit))
        expected = records.encode(records.image_of([(name[:29].encode(), seconds)] + records.default_table()[:9]))
        self.assertEqual(saved, expected)

    def test_a_cancelled_name_records_nothing(self):
        game = self.start_game()
        harness.wait_until(lambda: x_focus() == game.window, "the keyboard focus on the game")
        self.solve(game, *self.new_game(game))
        game.wait_dialog("Victory!!!")
        harness.wait_until(lambda: x_focus() == game.dialog("Victory!!!"), "the focus on Victory")
        self.pointer.key("Escape")
        game.wait_no_dialog("Victory!!!")
        dialog = game.wait_dialog("Top 10 result")
        harness.wait_until(lambda: x_focus() == dialog, "the focus on the name")
        self.pointer.type("Nobody")
        self.pointer.key("Escape")
        game.wait_no_dialog("Top 10 result")
        harness.wait_until(lambda: x_focus() == game.window, "the keyboard focus back on the game")
        self.pointer.key("Escape")
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.records(), records.DEFAULT_FILE)

    def test_sigterm_under_the_victory_dialog_closes_the_game_and_saves(self):
        # The game ends with the window: no name dialog follows the Victory dialog it closed.
        game = self.start_game()
        self.solve(game, *self.new_game(game))
        game.wait_dialog("Victory!!!")
        game.send(signal.SIGTERM)
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.records(), records.DEFAULT_FILE)


if __name__ == "__main__":
    harness.main()
