"""The real pointer on the game's window: the buttons' highlight, a new game's board, a
tile sliding, dragging the window, minimising it, and the pointer's shape over the board."""

import time

import harness
import images
import puzzle

TIMER_BOX = harness.TIMER_BOX
TIMER_STRIP = harness.TIMER_STRIP
WIDTH, HEIGHT = harness.WINDOW_SIZE


def shown_buttons(test, game):
    """For each button: "hover", "normal", or None when its place shows neither image."""
    states = {}
    for name, (normal, hover) in test.skin.buttons.items():
        shown = test.button_image(game, name)
        states[name] = "hover" if shown == hover else "normal" if shown == normal else None
    return states


def cell_changes(test, before, after):
    """The board cells that differ between two client-area images, and whether anything
    outside the board and the timer strip differs too."""
    changed = []
    for row in range(4):
        for col in range(4):
            x, y = harness.cell_origin(col, row)
            if images.region(before, x, y, 50, 50) != images.region(after, x, y, 50, 50):
                changed.append((col, row))
    # Outside the board (y < 50 and the bottom and side margins), the timer strip aside.
    outside = []
    for x, y, w, h in ((0, 0, 220, 29), (0, 29, 40, 21), (180, 29, 40, 21), (0, 250, 220, 10),
                       (0, 50, 10, 200), (210, 50, 10, 200)):
        if images.region(before, x, y, w, h) != images.region(after, x, y, w, h):
            outside.append((x, y, w, h))
    return changed, outside


def neighbour(board, wanted):
    """A cell next to the gap, preferring the directions in `wanted` order
    ("above", "below", "left", "right"), and its name."""
    col, row = puzzle.gap_of(board)
    places = {"above": (col, row - 1), "below": (col, row + 1), "left": (col - 1, row),
              "right": (col + 1, row)}
    for name in wanted:
        c, r = places[name]
        if 0 <= c < 4 and 0 <= r < 4:
            return name, (c, r)
    raise AssertionError("no neighbour of the gap at (%d, %d)" % (col, row))


class InputTest(harness.GameTestCase):

    def test_a_button_is_highlighted_while_the_pointer_is_on_it(self):
        game = self.start_game()
        # Each step changes what is shown: the edges belong to the buttons, the one-pixel
        # gaps between them to none.
        steps = [
            ((33, 20), "new_game"), ((57, 20), None), ((56, 28), "new_game"), ((56, 29), None),
            ((58, 11), "results"), ((78, 10), None), ((98, 28), "results"), ((99, 20), None),
            ((100, 11), "about"), ((130, 20), None), ((129, 28), "about"), ((150, 20), None),
            ((173, 11), "minimise"), ((191, 20), None), ((190, 28), "minimise"),
            ((192, 11), "close"), ((210, 20), None), ((209, 28), "close"), (harness.FREE_SPOT, None),
        ]
        for point, lit in steps:
            with self.subTest(point=point, lit=lit):
                self.hover(game, *point)
                expected = {name: "hover" if name == lit else "normal" for name in harness.BUTTONS}
                harness.wait_until(lambda: shown_buttons(self, game) == expected,
                                   "%s lit with the pointer at %r" % (lit or "no button", point))

    def test_the_highlight_stays_while_the_pointer_is_away_and_goes_when_it_returns(self):
        # The window hears of the pointer only while it is over the window: a button left
        # straight out of the window stays lit until the pointer comes back.
        game = self.start_game()
        left, top = game.origin()
        outside = {"new_game": (left - 30, top + 20), "close": (left + 260, top + 20)}
        for name, point in outside.items():
            with self.subTest(button=name):
                self.hover(game, *harness.FREE_SPOT)
                self.hover(game, *harness.button_centre(name))
                harness.wait_until(lambda: shown_buttons(self, game)[name] == "hover", "%s lit" % name)
                self.pointer.move(*point)
                time.sleep(1)  # time enough for a highlight change to show
                self.assertEqual(shown_buttons(self, game)[name], "hover",
                                 "%s still lit with the pointer outside the window" % name)
                self.hover(game, *harness.FREE_SPOT)
                harness.wait_until(lambda: set(shown_buttons(self, game).values()) == {"normal"},
                                   "no button lit once the pointer came back to a free spot")
        self.assertEqual(self.close_game(game), 0)

    def test_new_game_shows_the_fifteen_tiles_and_the_running_time(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        self.assertEqual(sorted(board), list(range(16)), "the board shows %r" % (board,))
        self.assertTrue(puzzle.solvable(board), "an unsolvable board: %r" % (board,))
        self.assertNotEqual(board, puzzle.SOLVED)
        left, top, right, bottom = TIMER_STRIP
        strip = self.region(game, left, top, right - left, bottom - top)
        box = sum(1 for x in range(strip.width) for y in range(strip.height)
                  if strip.getpixel((x, y)) == TIMER_BOX)
        self.assertGreater(box, 0, "the timer strip shows no RGB%r box" % (TIMER_BOX,))
        self.assertEqual(self.close_game(game), 0)

    def test_a_click_slides_the_tile_next_to_the_gap_and_nothing_else(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        self.hover(game, *harness.FREE_SPOT)  # off the buttons: none is lit
        harness.wait_until(lambda: set(shown_buttons(self, game).values()) == {"normal"}, "no button lit")
        before = self.client_image(game)
        window_before = game.main_window()["rect"]

        # Presses on cells that are not next to the gap, one with the pointer moving away
        # while held, change nothing and do not drag the window.
        gc, gr = puzzle.gap_of(board)
        far = [(c, r) for r in range(4) for c in range(4) if abs(c - gc) + abs(r - gr) > 1]
        self.click(game, *harness.cell_centre(*far[0]))
        self.pointer.press(*game.screen_point(*harness.cell_centre(*far[-1])))
        x, y = self.display.pointer_position()
        self.pointer.move(x + 40, y + 30)
        self.pointer.release()

        name, (col, row) = neighbour(board, ["above", "below", "left", "right"])
        self.click(game, *harness.cell_centre(col, row))
        expected = puzzle.slide(board, col, row)
        harness.wait_until(lambda: harness.read_board(self.skin, self.client_image(game)) == expected,
                           "the tile %s the gap to slide into it" % name)
        after = self.client_image(game)
        changed, outside = cell_changes(self, before, after)
        self.assertEqual(sorted(changed), sorted([(col, row), (gc, gr)]))
        self.assertEqual(outside, [], "the window changed off the board")
        self.assertEqual(game.main_window()["rect"], window_before, "the window moved")
        self.assertEqual(self.close_game(game), 0)

    def test_dragging_the_background_moves_the_window_by_the_pointer_travel(self):
        game = self.start_game()
        # Before a game the board is background too; during one the strip above it still is.
        cases = [("the top strip", harness.FREE_SPOT, (-150, 90), False),
                 ("the board before a game", harness.cell_centre(1, 2), (120, -60), False),
                 ("the timer's side during a game", (20, 40), (35, 45), True)]
        for where, point, (dx, dy), in_game in cases:
            with self.subTest(where=where):
                if in_game:
                    self.new_game(game)
                left, top = game.refresh_origin()
                sx, sy = left + point[0], top + point[1]
                self.pointer.press(sx, sy)
                for step in range(1, 6):
                    self.pointer.move(sx + dx * step // 5, sy + dy * step // 5)
                self.pointer.release()
                moved = [left + dx, top + dy, left + dx + WIDTH, top + dy + HEIGHT]
                harness.wait_until(lambda: game.main_window()["rect"] == moved,
                                   "the window at %r" % (moved,))
                harness.wait_until(lambda: game.x_geometry() == (left + dx, top + dy, WIDTH, HEIGHT),
                                   "the X window at (%d, %d)" % (left + dx, top + dy))
                # Released: the pointer moves on alone.
                self.pointer.move(sx + dx + 30, sy + dy + 20)
                self.pointer.move(sx + dx, sy + dy)
                self.assertEqual(game.main_window()["rect"], moved)
                game.refresh_origin()
        self.assertEqual(self.close_game(game), 0)

    def test_the_minimise_button_minimises_the_window(self):
        game = self.start_game()
        self.click(game, *harness.button_centre("minimise"))
        # With no window manager on the test display the X window stays where it was (no
        # one acts on Wine's request to iconify it); the window itself is minimised.
        harness.wait_until(lambda: game.main_window()["iconic"], "the window to be minimised")
        self.assertTrue(game.running())
        game.post_close()
        self.assertEqual(game.wait_exit(), 0)

    def test_the_pointer_is_the_down_arrow_over_the_tile_above_the_gap(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        if puzzle.gap_of(board)[1] == 0:  # no tile above the gap yet: bring the gap down
            col, row = puzzle.gap_of(board)
            self.click(game, *harness.cell_centre(col, row + 1))
            board = puzzle.slide(board, col, row + 1)
            harness.wait_until(lambda: harness.read_board(self.skin, self.client_image(game)) == board,
                               "the gap to move down")
        down_arrow = self.skin.cursor("arrow_down.cur")
        self.hover(game, *harness.FREE_SPOT)
        system_arrow = harness.wait_until(self.display.pointer_image, "the pointer image")

        gc, gr = puzzle.gap_of(board)
        far = [(c, r) for r in range(4) for c in range(4) if abs(c - gc) + abs(r - gr) > 1]
        cases = [("above the gap", (gc, gr - 1), True), ("the gap", (gc, gr), False),
                 ("far from the gap", far[0], False)]
        # Another way into the same cells: back over the tile above the gap from the gap.
        cases.append(("above the gap again", (gc, gr - 1), True))
        for where, cell, is_arrow in cases:
            with self.subTest(where=where):
                self.hover(game, *harness.cell_centre(*cell))
                if is_arrow:
                    harness.wait_until(lambda: pointer_matches(self.display.pointer_image(), down_arrow),
                                       "the pointer to be arrow_down.cur (cursor 137)")
                    shown = self.display.pointer_image()
                    self.assertEqual((shown.hot_x, shown.hot_y), (5, 16))
                else:
                    harness.wait_until(lambda: not pointer_matches(self.display.pointer_image(), down_arrow),
                                       "the pointer not to be the down arrow")
                    shown = self.display.pointer_image()
                    self.assertEqual((shown.width, shown.height, shown.argb),
                                     (system_arrow.width, system_arrow.height, system_arrow.argb),
                                     "the pointer over %s is not the system arrow" % where)
        self.assertEqual(self.close_game(game), 0)


def pointer_matches(shown, cursor):
    """Whether the X pointer shows a .cur image: same size and hot spot, every pixel the
    same colour and opacity (pixels that invert the screen can be anything)."""
    if (shown.width, shown.height, shown.hot_x, shown.hot_y) != (cursor.width, cursor.height,
                                                                 cursor.hot_x, cursor.hot_y):
        return False
    for got, want in zip(shown.argb, cursor.expected_argb()):
        if want is None:
            continue
        if want[0] == 0:
            if got[0] != 0:
                return False
        elif got != want:
            return False
    return True


if __name__ == "__main__":
    harness.main()
