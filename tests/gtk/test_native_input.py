"""The real pointer on the native program's window: a new game's scramble read off the screen
equal to the scramble of its second, the timer text on its box, a move redrawing two cells,
a press that moves nothing, the pointer's shape and hot spot over the board, and dragging."""

import time

import native
from native import harness, images, puzzle

import test_input  # the Windows program's input tests: what changed between two pictures

TIMER_BOX = harness.TIMER_BOX
LEFT, TOP, RIGHT, BOTTOM = harness.TIMER_STRIP


def timer_box_columns(image):
    """The columns of the timer strip where its box shows, in client x."""
    return [x for x in range(LEFT, RIGHT)
            if any(image.getpixel((x, y)) == TIMER_BOX for y in range(TOP, BOTTOM))]


class InputTest(native.NativeTestCase):

    def test_a_new_game_deals_the_scramble_of_its_second_and_counts(self):
        game = self.start_game()
        before, after, board = self.new_game(game)
        self.assertIn(board, [puzzle.scramble(s) for s in range(before, after + 1)])
        # The count's box is centred in the strip, narrower than it: the strip's ends show the
        # background.
        first = self.client_image(game)
        columns = timer_box_columns(first)
        self.assertTrue(columns, "no timer box in the strip")
        self.assertGreater(columns[0], LEFT)
        self.assertLess(columns[-1], RIGHT - 1)
        self.assertLessEqual(abs((columns[0] - LEFT) - (RIGHT - 1 - columns[-1])), 1)
        for x in (LEFT, RIGHT - 1):
            self.assertEqual(images.region(first, x, TOP, 1, BOTTOM - TOP),
                             images.region(self.skin.background, x, TOP, 1, BOTTOM - TOP))
        # A second later the text shows another count; nothing else of the window changed.
        strip = images.region(first, LEFT, TOP, RIGHT - LEFT, BOTTOM - TOP)
        later = native.wait_until(
            lambda: (lambda im: im if images.region(im, LEFT, TOP, RIGHT - LEFT, BOTTOM - TOP) != strip else None)(
                self.client_image(game)), "the count to change")
        changed, outside = test_input.cell_changes(self, first, later)
        self.assertEqual((changed, outside), ([], []))

    def test_a_move_redraws_the_two_cells_it_changes(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        _, (col, row) = test_input.neighbour(board, ["above", "below", "left", "right"])
        gap = puzzle.gap_of(board)
        self.hover(game, 150, 5)
        before = self.client_image(game)
        self.click(game, *harness.cell_centre(col, row))
        moved = puzzle.slide(board, col, row)
        after = native.wait_until(
            lambda: (lambda im: im if harness.read_board(self.skin, im) == moved else None)(
                self.client_image(game)), "the moved board")
        changed, outside = test_input.cell_changes(self, before, after)
        self.assertEqual(sorted(changed), sorted([(col, row), gap]))
        self.assertEqual(outside, [])

    def test_a_press_on_a_tile_that_cannot_slide_does_nothing(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        gc, gr = puzzle.gap_of(board)
        far = (3 if gc < 2 else 0, 3 if gr < 2 else 0)
        origin = game.refresh_origin()
        for cell in (far, (gc, gr)):
            self.click(game, *harness.cell_centre(*cell))
        time.sleep(0.3)
        self.assertEqual(harness.read_board(self.skin, self.client_image(game)), board)
        self.assertEqual(game.refresh_origin(), origin, "a press on the board dragged the window")

    def test_the_pointer_over_the_board(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        files = {"above": "arrow_down.cur", "below": "arrow_up.cur", "left": "arrow_right.cur",
                 "right": "arrow_left.cur"}
        gc, gr = puzzle.gap_of(board)
        places = {"above": (gc, gr - 1), "below": (gc, gr + 1), "left": (gc - 1, gr), "right": (gc + 1, gr)}
        seen = 0
        for side, (col, row) in places.items():
            if not (0 <= col < 4 and 0 <= row < 4):
                continue
            seen += 1
            with self.subTest(side=side):
                cursor = self.skin.cursor(files[side])
                self.hover(game, *harness.cell_centre(col, row))

                def arrow_shown():
                    p = self.display.pointer_image()
                    if (p.width, p.height, p.hot_x, p.hot_y) != (cursor.width, cursor.height,
                                                                 cursor.hot_x, cursor.hot_y):
                        return False
                    return all(e is None or e == a for e, a in zip(cursor.expected_argb(), p.argb))

                native.wait_until(arrow_shown, "the %s pointer" % files[side])
        self.assertGreaterEqual(seen, 2)
        # Over the gap the pointer is the desktop's own again, none of the arrows.
        self.hover(game, *harness.cell_centre(gc, gr))
        arrows = [self.skin.cursor(f) for f in files.values()]
        native.wait_until(
            lambda: all((p.width, p.height, p.hot_x, p.hot_y) != (c.width, c.height, c.hot_x, c.hot_y)
                        for c in arrows for p in [self.display.pointer_image()]),
            "the standard pointer over the gap")

    def test_a_press_off_the_buttons_drags_the_window(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        x0, y0 = game.refresh_origin()
        self.pointer.press(*game.screen_point(*harness.FREE_SPOT))
        for step in range(1, 5):
            self.pointer.move(x0 + harness.FREE_SPOT[0] + 10 * step, y0 + harness.FREE_SPOT[1] + 8 * step)
        self.pointer.release()
        native.wait_until(lambda: game.refresh_origin() == (x0 + 40, y0 + 32), "the window to follow the pointer")
        self.wait_idle_picture(game)


if __name__ == "__main__":
    native.main()
