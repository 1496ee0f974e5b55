"""A whole game played with the arrow keys, the same in both programs, under a window manager
(openbox) that gives each window and dialog the keyboard as a desktop does: Left slides the
tile on the gap's right into it, Right the tile on its left, Up the tile below it, Down the
tile above it. The arrows change nothing while no game runs, before it and after it; the
winning key press ends the game as the winning click does, with the Victory dialog, the name
dialog, and records.dat's exact bytes with a time of one tick a second. On a bare screen, where
the keyboard goes to the window under the pointer, the arrow keys play a game to Victory too.

Run against the program ZELVO_PROGRAM names (harness/program.py)."""

import time

import harness
from harness import program, records, screen

# How long the dealt game is held before its solving keys, so the count shows the timer's pace.
HOLD_SECONDS = 4
PLAYER = "Kay Board"
ARROWS = ("Left", "Right", "Up", "Down")


class KeysTest(program.TestCase):

    WINDOW_MANAGER = True

    def focus_on(self, window, what):
        harness.wait_until(lambda: screen.x_focus() == window, "the keyboard focus on %s" % what)

    def assert_arrows_change_nothing(self, game, when):
        self.focus_on(game.x_window(), "the game")
        self.wait_idle_picture(game)
        self.keys(game, *ARROWS)
        time.sleep(1)  # time enough for a move to show
        self.assertEqual(self.client_image(game), self.skin.idle_picture(),
                         "the arrows changed the window %s" % when)

    def test_a_whole_game_played_with_the_arrow_keys(self):
        game = self.start_game()
        self.assert_arrows_change_nothing(game, "before a game")

        seed, played, no_seed = self.win(game, hold=HOLD_SECONDS, by="key")
        self.enter_name_given_the_focus(game, PLAYER)

        self.assert_arrows_change_nothing(game, "after the game")
        self.assertEqual(self.close_game(game), 0)
        seconds = records.table_of(records.decode(game.records()))[0][2]
        self.assert_time_counted(seconds, played)
        self.assert_best_times_saved(game, PLAYER, seconds)
        self.assertIsNotNone(seed, no_seed)


class KeysOnABareScreenTest(program.TestCase):

    WINDOW_MANAGER = False

    def test_the_arrow_keys_play_a_whole_game_to_victory(self):
        game = self.start_game()
        self.win(game, by="key")
        game.wait_dialog("Victory!!!")


if __name__ == "__main__":
    harness.main()
