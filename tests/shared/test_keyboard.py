"""A whole game won by the keyboard alone, the same in all three programs (for the desktop ones
under a window manager, openbox, that gives each window and dialog the keyboard as a desktop
does): Tab to New game and Enter, the arrow keys, Enter on the Victory dialog, the name typed and
Enter, then Tab to Results and Enter. The focus mark (a dotted rectangle of inverted pixels inside
the focused button) shows only once Tab has moved the focus: a window played by the pointer, the
arrows, F2 or N shows the skin's own pixels.

Run against the program ZELVO_PROGRAM names (harness/program.py)."""

import time

import harness
from harness import program, records

PLAYER = "Kim Keys"


def marked(picture, rect):
    """`picture` with the focus mark of the control at `rect` (left, top, right, bottom, right
    and bottom outside, as the skin's picture of a button is placed): the pixels of the edge of
    the rectangle two pixels inside it whose x + y is even, inverted."""
    left, top, right, bottom = rect[0] + 2, rect[1] + 2, rect[2] - 2, rect[3] - 2
    out = picture.copy()
    pixels = out.load()
    for y in range(top, bottom):
        for x in range(left, right):
            on_edge = x in (left, right - 1) or y in (top, bottom - 1)
            if on_edge and (x + y) % 2 == 0:
                pixels[x, y] = tuple(255 - c for c in pixels[x, y][:3])
    return out


def button_bar(image):
    return image.crop((0, 0, harness.WINDOW_SIZE[0], harness.TIMER_STRIP[1]))


class KeyboardTest(program.TestCase):

    WINDOW_MANAGER = True

    def test_a_whole_game_won_by_the_keyboard_alone(self):
        game = self.start_game()
        self.keyboard_on(game)
        self.wait_idle_picture(game)
        idle = self.skin.idle_picture()
        new_game = harness.BUTTONS["new_game"][0]

        # Tab: the focus on New game, its mark drawn; Enter presses it.
        self.keys(game, "Tab")
        harness.wait_until(lambda: self.client_image(game) == marked(idle, new_game),
                           "the focus mark on New game after Tab")
        before = int(time.time())
        self.keys(game, "Return")
        after = int(time.time()) + 1
        board = self.wait_board(game)
        self.assertEqual(button_bar(self.client_image(game)), button_bar(marked(idle, new_game)),
                         "the mark stays on New game in play")
        started = time.monotonic()
        self.solve(game, before, after, board, by="key")
        played = time.monotonic() - started
        self.enter_name_given_the_focus(game, PLAYER)

        # Tab to Results and Enter: the table with the new time first.
        self.keyboard_on(game)
        self.keys(game, "Tab", "Return")
        game.wait_dialog("Top Game Scores")
        self.close_dialog(game, "Top Game Scores")

        self.keys(game, "Escape")
        self.assertEqual(self.wait_run_ended(game), 0)
        written = self.written_records(game)
        seconds = records.table_of(records.decode(written))[0][2]
        self.assertLessEqual(seconds, played + 1)
        expected = [(PLAYER.encode(), seconds)] + records.default_table()[:9]
        self.assertEqual(written, records.encode(records.image_of(expected)))

    def test_f2_and_n_start_a_game_with_no_focus_mark(self):
        for key in ("F2", "n"):
            with self.subTest(key=key):
                game = self.start_game()
                self.keyboard_on(game)
                self.wait_idle_picture(game)
                idle = self.skin.idle_picture()
                self.keys(game, key)
                self.wait_board(game)
                self.assertEqual(button_bar(self.client_image(game)), button_bar(idle),
                                 "a mark or a change in the button bar after %s" % key)
                self.keys(game, "Escape")
                self.assertEqual(self.wait_run_ended(game), 0)


if __name__ == "__main__":
    harness.main()
