"""The game on a desktop looked after by a real window manager (Debian's openbox), on a
screen of its own: undecorated and focused at the start, minimised and brought back, and its
dialogs framed with their captions."""

import harness
from harness import screen, windows


class OpenboxTest(windows.TestCase):

    WINDOW_MANAGER = True

    def test_the_game_starts_undecorated_and_focused(self):
        game = self.start_game()
        self.assert_undecorated_and_focused(game)
        self.assertEqual(self.close_game(game), 0)

    def test_minimise_unmaps_the_window_and_restoring_it_gives_a_playable_game(self):
        for way, restore in screen.RESTORE_WAYS.items():
            with self.subTest(restore=way):
                game = self.start_game()
                self.minimise_and_restore(game, restore)
                self.assertEqual(self.close_game(game), 0)

    def test_a_dialog_gets_the_window_managers_frame_and_its_caption(self):
        game = self.start_game()
        self.click(game, *harness.button_centre("about"))
        game.wait_dialog("About Zelvo")

        def framed_dialog():
            found = screen.visible_windows(name="About Zelvo")
            return found[0] if len(found) == 1 else None

        window = harness.wait_until(framed_dialog, "the About dialog's X window")
        _, _, top, _ = harness.wait_until(lambda: screen.frame_extents(window),
                                            "the About dialog's frame")
        self.assertGreater(top, 0, "no title bar above the About dialog")
        self.assertTrue(harness.wait_until(lambda: screen.x_focus() == window, "the focus on the dialog"))
        self.pointer.key("Return")
        game.wait_no_dialog("About Zelvo")
        harness.wait_until(lambda: screen.x_focus() == game.x_window(), "the focus back on the game")
        self.assertEqual(self.close_game(game), 0)


if __name__ == "__main__":
    harness.main()
