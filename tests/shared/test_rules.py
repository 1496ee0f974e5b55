"""The rules the core decides, the same in all three programs (the Windows program, the native
one and the web page), seen as a player sees them: the timer's text black on its box, centred in
its strip, as the Windows program draws it; each skin button's action, About and Results
each opened twice in one run, About showing the game's icon each time, Minimise and the button shown normal after the restore, only the
main mouse button acting, the one table of keys and modifiers (an arrow alone, with Shift or
Ctrl, or the keypad's slides; with Alt it is the system's; Esc with Ctrl or Shift closes), every
odd records.dat taken as its table and written back byte for byte alike, Results of ten
names of 31 letters above 0x7F shown whole; the name dialog used five times in one run (a
name of letters above 0x7F typed, Esc, its Cancel, Return on the last name offered, a name
typed over it), Results and records.dat holding the names as typed; and the pointer's standard shape everywhere off
the tiles next to the gap: over the background, the timer strip, each button, and over the
board while no game runs.

Run against the program ZELVO_PROGRAM names (harness/program.py): under openbox for the
desktop programs, which gives each window and dialog the keyboard as a desktop does."""

import os
import struct
import time
import unittest

from PIL import Image

import harness
from harness import places, program, puzzle, records

# Files no program of this game wrote as they are, which every program reads alike: over the
# built-in table from their start, as far as they reach.
WHOLE = records.encode(records.image_of([(b"Ada\0vane", 13), (b"Linus", 266)]
                                        + [(b"Quorvane", 1000 * k) for k in range(3, 11)]))


def changed(offset, data):
    out = bytearray(WHOLE)
    out[offset:offset + len(data)] = data
    return bytes(out)


ODD_TABLES = [
    ("a hundred bytes", WHOLE[:100]),
    ("four hundred bytes", WHOLE + b"\x01" * (400 - len(WHOLE))),
    ("times out of order", changed(9 * records.RECORD_SIZE + 1 + records.NAME_SIZE, struct.pack("<i", 5))),
    ("a name with no NUL", changed(2 * records.RECORD_SIZE + 1, b"x" * 32)),
    ("a time below zero", changed(2 * records.RECORD_SIZE + 1 + records.NAME_SIZE, struct.pack("<i", -5))),
    ("a bare 0A byte", changed(5, b"\n")),
]

# Ten names of 31 letters above 0x7F in the names' code page (é is 0xE9).
LONG_NAMES = [(b"\xe9" * 31, 100 + k) for k in range(10)]

# The gap of a new game is never on the board's edge in all four ways: each key below is sent
# where a tile can slide its way.
ARROW_OF = {"above": "Down", "below": "Up", "left": "Right", "right": "Left"}


# The game's icon at the size About shows it.
ICON = os.path.join(places.ICONS, "32x32", "apps", "zelvo.png")


def find_picture(shown, path):
    """Where `shown` holds the picture at `path`: every opaque pixel of it alike (the
    translucent ones are blended into what is behind them). Returns (x, y) or None."""
    with Image.open(path) as picture:
        picture = picture.convert("RGBA")
    opaque = [((x, y), picture.getpixel((x, y))[:3]) for y in range(picture.height)
              for x in range(picture.width) if picture.getpixel((x, y))[3] == 255]
    assert len(opaque) > picture.width * picture.height // 4, "%s is mostly clear" % path
    (ax, ay), anchor = opaque[0]
    shown = shown.convert("RGB")
    for y in range(ay, shown.height - picture.height + ay + 1):
        for x in range(ax, shown.width - picture.width + ax + 1):
            if shown.getpixel((x, y)) != anchor:
                continue
            left, top = x - ax, y - ay
            if all(shown.getpixel((left + px, top + py)) == rgb for (px, py), rgb in opaque):
                return left, top
    return None


class RulesTest(program.TestCase):

    WINDOW_MANAGER = True

    def started(self, game):
        """`game` once it shows idle, the pointer on no button (a window that opens under the
        pointer lights the button there)."""
        self.hover(game, *harness.FREE_SPOT)
        self.wait_idle_picture(game)
        return game

    def test_each_button_does_its_action_and_each_dialog_opens_again(self):
        game = self.started(self.start_game())
        for button, title in (("about", "About Zelvo"), ("results", "Top Game Scores")):
            for time_ in ("first", "second"):
                with self.subTest(button=button, time=time_):
                    self.click(game, *harness.button_centre(button))
                    game.wait_dialog(title)
                    self.close_dialog(game, title)
        _, _, board = self.new_game(game)
        self.assertEqual(sorted(board), list(range(16)), "New game deals a board")
        self.minimised(game)  # the window known while it shows

        # Minimise with the pointer on it, and the restore: the repaint shows the button normal,
        # and so it stays while the pointer moves on it.
        x, y = harness.button_centre("minimise")
        self.hover(game, x, y)
        harness.wait_until(lambda: self.shown_buttons(game)["minimise"] == "hover", "Minimise lit")
        self.click(game, x, y)
        harness.wait_until(lambda: self.minimised(game), "the game minimised")
        self.restore(game)
        harness.wait_until(lambda: self.shown_board(game) == board, "the game shown again")
        self.assertEqual(self.shown_buttons(game)["minimise"], "normal")
        self.hover(game, x + 1, y)
        time.sleep(0.5)
        self.assertEqual(self.shown_buttons(game)["minimise"], "normal")

        self.click(game, *harness.button_centre("close"))
        self.assertEqual(self.wait_run_ended(game), 0)
        self.assertEqual(self.written_records(game), records.DEFAULT_FILE)

    def test_the_pointer_keeps_its_standard_shape_away_from_the_tiles(self):
        game = self.started(self.start_game())
        standard = self.standard_pointer(game)
        away = [("the background", harness.FREE_SPOT),
                ("the timer strip", ((harness.TIMER_STRIP[0] + harness.TIMER_STRIP[2]) // 2,
                                     (harness.TIMER_STRIP[1] + harness.TIMER_STRIP[3]) // 2))]
        away += [("the %s button" % name, harness.button_centre(name)) for name in harness.BUTTONS]

        # No game yet: each cell keeps it. The button going out shows the move over the cell
        # was taken.
        for col, row in [(0, 0), (2, 1), (3, 3), (1, 2)]:
            with self.subTest(cell=(col, row), game="none"):
                self.hover(game, *harness.button_centre("about"))
                harness.wait_until(lambda: self.shown_buttons(game)["about"] == "hover", "About lit")
                self.hover(game, *harness.cell_centre(col, row))
                harness.wait_until(lambda: self.shown_buttons(game)["about"] == "normal", "About out")
                self.assertEqual(self.pointer_shape(game), standard)

        # In a game: from the arrow over a tile next to the gap to each place off the tiles.
        _, _, board = self.new_game(game)
        side, cell = next(iter(harness.neighbours(*puzzle.gap_of(board)).items()))
        arrow = harness.ARROW_POINTERS[side]
        for where, (x, y) in away:
            with self.subTest(where=where, game="running"):
                self.hover(game, *harness.cell_centre(*cell))
                harness.wait_until(lambda: self.pointer_is_arrow(game, arrow), "the pointer %s" % arrow)
                self.hover(game, x, y)
                harness.wait_until(lambda: self.pointer_shape(game) == standard,
                                   "the standard pointer over %s" % where)

    def test_about_shows_the_games_icon(self):
        game = self.started(self.start_game())
        for opened in (1, 2):
            with self.subTest(opened=opened):
                self.click(game, *harness.button_centre("about"))
                found = harness.wait_until(
                    lambda: find_picture(self.dialog_image(game, "About Zelvo"), ICON),
                    "the game's icon in About")
                self.close_dialog(game, "About Zelvo")

    def test_the_name_dialog_again_after_cancel_and_esc_its_last_name_kept_and_selected(self):
        # Letters above 0x7F that the Windows code page holds, typed on the keyboard (small ones:
        # xdotool binds a key to each letter it lacks, with no shifted level for a capital).
        first, second = "Zoë Strömgård", "Renée Muñoz"
        game = self.started(self.start_game_to_win())
        title = "Top 10 result"
        for how, text in [("typed", first), ("Esc", None), ("Cancel", None),
                          ("Return on the last name", None), ("typed over the last name", second)]:
            with self.subTest(how=how):
                self.win_to_victory(game)
                self.dialog_key(game, "Victory!!!", "Return")
                game.wait_no_dialog("Victory!!!")
                if how == "Esc":
                    self.dialog_key(game, title, "Escape")
                elif how == "Cancel":
                    self.press_cancel(game, title)
                else:
                    if text:
                        self.dialog_type(game, title, text)
                    self.dialog_key(game, title, "Return")
                game.wait_no_dialog(title)
        # The cancelled wins keep no place; the remembered name is offered whole and selected,
        # so typing replaces it.
        expected = sorted([first, first, second] + [records.DEFAULT_NAME.decode()] * 7)
        if hasattr(self, "results_rows"):
            self.assertEqual(sorted(name for _, name, _ in self.results_rows(game)), expected)
        self.keys(game, "Escape")
        self.assertEqual(self.wait_run_ended(game), 0)
        table = records.table_of(records.decode(self.written_records(game)))
        self.assertEqual(sorted(name.decode("cp1252") for _, name, _ in table), expected)

    def test_the_timer_text_is_black_on_its_box_centred_in_its_strip(self):
        # The Windows program's rule: the count black on a box of the strip's colour just large
        # enough for it, centred in the strip, the strip's background around it.
        game = self.started(self.start_game())
        self.new_game(game)
        image = self.client_image(game)
        left, top, right, bottom = harness.TIMER_STRIP
        box = [(x, y) for x in range(left, right) for y in range(top, bottom)
               if image.getpixel((x, y)) == harness.TIMER_BOX]
        self.assertTrue(box, "the strip shows no RGB%r box" % (harness.TIMER_BOX,))
        x0, x1 = min(x for x, _ in box), max(x for x, _ in box)
        y0, y1 = min(y for _, y in box), max(y for _, y in box)
        self.assertLessEqual(abs((x0 - left) - (right - 1 - x1)), 1, "the box is not centred across")
        self.assertLessEqual(abs((y0 - top) - (bottom - 1 - y1)), 1, "the box is not centred down")
        self.assertLess(x1 - x0 + 1, right - left, "the box fills the strip")
        inside = [image.getpixel((x, y)) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)]
        self.assertIn((0, 0, 0), inside, "no black text on the box")
        for pixel in inside:
            # The text's pixels are black, or black blended into the box at its edges.
            self.assertTrue(all(c <= b for c, b in zip(pixel, harness.TIMER_BOX)),
                            "a pixel of the box is %r, neither the box's colour nor black over it" % (pixel,))
        for x in range(left, right):
            for y in range(top, bottom):
                if not (x0 <= x <= x1 and y0 <= y <= y1):
                    self.assertEqual(image.getpixel((x, y)), self.skin.background.getpixel((x, y)),
                                     "the strip at (%d, %d) is not the background" % (x, y))

    def test_only_the_main_button_acts(self):
        game = self.started(self.start_game())
        for button in ("right", "middle"):
            with self.subTest(button=button):
                for name in ("new_game", "results", "about", "minimise", "close"):
                    self.click_with(game, *harness.button_centre(name), button)
                time.sleep(1)
                self.hover(game, *harness.FREE_SPOT)
                self.wait_idle_picture(game)
                self.assertFalse(self.minimised(game))
        _, _, board = self.new_game(game)
        cell = next(iter(harness.neighbours(*puzzle.gap_of(board)).values()))
        for button in ("right", "middle"):
            self.click_with(game, *harness.cell_centre(*cell), button)
        time.sleep(1)
        self.assertEqual(self.shown_board(game), board, "a tile slid by another button")

    def test_the_keys_and_their_modifiers(self):
        cases = [("alone", "", True), ("Shift", "shift+", True), ("Ctrl", "ctrl+", True),
                 ("the keypad", "KP_", True), ("Alt", "alt+", False),
                 ("Alt and Shift", "alt+shift+", False)]
        game = self.started(self.start_game())
        _, _, board = self.new_game(game)
        for what, prefix, plays in cases:
            with self.subTest(what):
                side, cell = sorted(harness.neighbours(*puzzle.gap_of(board)).items())[0]
                key = prefix + ARROW_OF[side]
                self.keys(game, key)
                if plays:
                    after = puzzle.slide(board, *cell)
                    harness.wait_until(lambda: self.shown_board(game) == after,
                                       "%s to slide the tile %s the gap" % (key, side))
                    board = after
                else:
                    time.sleep(1)
                    self.assertEqual(self.shown_board(game), board, "%s slid a tile" % key)
        for what, key in (("Ctrl", "ctrl+Escape"), ("Shift", "shift+Escape")):
            with self.subTest("Esc with " + what):
                self.keys(game, key)
                self.assertEqual(self.wait_run_ended(game), 0)
                game = self.started(self.start_game())

    def test_every_odd_table_is_taken_and_written_back_alike(self):
        for what, data in ODD_TABLES:
            with self.subTest(what):
                game = self.started(self.take_table(data))
                self.keys(game, "Escape")
                self.assertEqual(self.wait_run_ended(game), 0)
                # As every program reads and writes it: the file's first 720 bytes over the
                # built-in table, then the table whole.
                self.assertEqual(self.written_records(game), records.encode(records.decode(data[:720])))

    @unittest.skipIf(program.NAME == "native", "the native Results are read in the program's own "
                     "process: tests/gtk/window_test.cpp")
    def test_results_of_ten_long_names_above_ascii_show_each_whole(self):
        game = self.started(self.start_game(records=records.encode(records.image_of(LONG_NAMES))))
        for time_ in ("first", "second"):
            with self.subTest(time=time_):
                rows = self.results_rows(game)
                self.assertEqual(rows, [("%d." % (k + 1), "\u00e9" * 31, str(100 + k)) for k in range(10)])


if __name__ == "__main__":
    unittest.main()
