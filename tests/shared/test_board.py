"""The board under the real pointer, the same in both programs on a bare screen: a new game
deals the scramble of the second of its click and counts the time in a box centred in its
strip; a click slides the tile next to the gap and changes those two cells and nothing else,
while presses that slide nothing change nothing; the pointer is the arrow of the way a tile
slides over each tile next to the gap, the desktop's own elsewhere; a press off the buttons
and the tiles drags the window by the pointer's travel.

Run against the program ZELVO_PROGRAM names (harness/program.py)."""

import harness
from harness import images, program, puzzle

LEFT, TOP, RIGHT, BOTTOM = harness.TIMER_STRIP
WIDTH, HEIGHT = harness.WINDOW_SIZE


def timer_box_columns(image):
    """The columns of the timer strip where its box shows, in client x."""
    return [x for x in range(LEFT, RIGHT)
            if any(image.getpixel((x, y)) == harness.TIMER_BOX for y in range(TOP, BOTTOM))]


def neighbour(board, wanted):
    """A cell next to the gap, preferring the sides in `wanted` order ("above", "below",
    "left", "right"), and its side."""
    cells = harness.neighbours(*puzzle.gap_of(board))
    side = next(side for side in wanted if side in cells)
    return side, cells[side]


def far_cells(board):
    """The cells that are neither the gap nor next to it."""
    gc, gr = puzzle.gap_of(board)
    return [(c, r) for r in range(4) for c in range(4) if abs(c - gc) + abs(r - gr) > 1]


class BoardTest(program.TestCase):

    def test_a_new_game_deals_the_scramble_of_its_second_and_counts(self):
        game = self.start_game()
        before, after, board = self.new_game(game)
        self.assertEqual(sorted(board), list(range(16)), "the board shows %r" % (board,))
        self.assertTrue(puzzle.solvable(board), "an unsolvable board: %r" % (board,))
        self.assertNotEqual(board, puzzle.SOLVED)
        self.assertIn(board, [puzzle.scramble(s) for s in range(before, after + 1)])
        # The count's box is centred in the strip, narrower than it: the strip's ends show the
        # background.
        first = self.client_image(game)
        columns = timer_box_columns(first)
        self.assertTrue(columns, "the timer strip shows no RGB%r box" % (harness.TIMER_BOX,))
        self.assertGreater(columns[0], LEFT)
        self.assertLess(columns[-1], RIGHT - 1)
        self.assertLessEqual(abs((columns[0] - LEFT) - (RIGHT - 1 - columns[-1])), 1)
        for x in (LEFT, RIGHT - 1):
            self.assertEqual(images.region(first, x, TOP, 1, BOTTOM - TOP),
                             images.region(self.skin.background, x, TOP, 1, BOTTOM - TOP))
        # A second later the text shows another count; nothing else of the window changed.
        strip = self.timer_strip(first)
        later = harness.wait_until(
            lambda: (lambda image: image if self.timer_strip(image) != strip else None)(self.client_image(game)),
            "the count to change")
        self.assertEqual(harness.cell_changes(first, later), ([], []))
        self.assertEqual(self.close_game(game), 0)

    def test_a_click_slides_the_tile_next_to_the_gap_and_nothing_else(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        self.hover(game, *harness.FREE_SPOT)  # off the buttons: none is lit
        harness.wait_until(lambda: set(self.shown_buttons(game).values()) == {"normal"}, "no button lit")
        before = self.client_image(game)
        placed = game.places()

        # Presses on cells that are not next to the gap, one with the pointer moving away
        # while held, and on the gap itself change nothing and do not drag the window.
        gap = puzzle.gap_of(board)
        far = far_cells(board)
        self.click(game, *harness.cell_centre(*far[0]))
        self.pointer.press(*game.screen_point(*harness.cell_centre(*far[-1])))
        x, y = self.display.pointer_position()
        self.pointer.move(x + 40, y + 30)
        self.pointer.release()
        self.click(game, *harness.cell_centre(*gap))

        side, (col, row) = neighbour(board, ["above", "below", "left", "right"])
        self.click(game, *harness.cell_centre(col, row))
        after = self.wait_shown_board(game, puzzle.slide(board, col, row),
                                      "the tile %s the gap to slide into it" % side)
        changed, outside = harness.cell_changes(before, after)
        self.assertEqual(sorted(changed), sorted([(col, row), gap]))
        self.assertEqual(outside, [], "the window changed off the board")
        self.assertEqual(game.places(), placed, "the window moved")
        self.assertEqual(self.close_game(game), 0)

    def test_the_pointer_over_the_board(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        if puzzle.gap_of(board)[1] == 0:  # no tile above the gap yet: bring the gap down
            col, row = puzzle.gap_of(board)
            self.click(game, *harness.cell_centre(col, row + 1))
            board = puzzle.slide(board, col, row + 1)
            self.wait_shown_board(game, board, "the gap to move down")
        self.hover(game, *harness.FREE_SPOT)
        system_pointer = harness.wait_until(self.display.pointer_image, "the pointer image")

        gap = puzzle.gap_of(board)
        beside = harness.neighbours(*gap)
        self.assertGreaterEqual(len(beside), 2)
        # Every tile next to the gap, then the gap and a far cell, then back over the tile
        # above the gap from the gap.
        cases = [(side, cell, harness.ARROW_POINTERS[side]) for side, cell in beside.items()]
        cases += [("the gap", gap, None), ("far from the gap", far_cells(board)[0], None),
                  ("above again", beside["above"], harness.ARROW_POINTERS["above"])]
        for where, cell, arrow in cases:
            with self.subTest(where=where):
                self.hover(game, *harness.cell_centre(*cell))
                if arrow:
                    cursor = self.skin.cursor(arrow)
                    harness.wait_until(lambda: harness.pointer_matches(self.display.pointer_image(), cursor),
                                       "the pointer to be %s" % arrow)
                    shown = self.display.pointer_image()
                    self.assertEqual((shown.hot_x, shown.hot_y), (cursor.hot_x, cursor.hot_y))
                    if arrow == "arrow_down.cur":
                        self.assertEqual((shown.hot_x, shown.hot_y), (5, 16))
                else:
                    harness.wait_until(
                        lambda: (lambda p: (p.width, p.height, p.hot_x, p.hot_y, p.argb) ==
                                 (system_pointer.width, system_pointer.height, system_pointer.hot_x,
                                  system_pointer.hot_y, system_pointer.argb))(self.display.pointer_image()),
                        "the desktop's own pointer over %s" % where)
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
                moved = (left + dx, top + dy, WIDTH, HEIGHT)
                harness.wait_until(lambda: set(game.places().values()) == {moved},
                                   "the window at %r" % (moved,))
                # Released: the pointer moves on alone.
                self.pointer.move(sx + dx + 30, sy + dy + 20)
                self.pointer.move(sx + dx, sy + dy)
                self.assertEqual(set(game.places().values()), {moved})
                game.refresh_origin()
                if not in_game:
                    # Drawn whole where it went.
                    self.hover(game, *harness.FREE_SPOT)
                    self.wait_idle_picture(game)
        self.assertEqual(self.close_game(game), 0)


if __name__ == "__main__":
    harness.main()
