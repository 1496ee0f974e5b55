"""The native program on a desktop scaled by a whole factor (GDK_SCALE 2 and 3, on a bare
screen of its own): the window that factor times 220 x 260, the idle skin and each lit button
the bitmaps enlarged by the factor pixel for pixel (every pixel of them a sharp square), the
arrow pointers enlarged with their hot spots (XFixes), and at 2x a whole game won with the real
pointer to the Victory dialog, the board sharp on the way."""

import harness
from harness import images, native, puzzle, screen

WIDTH, HEIGHT = harness.WINDOW_SIZE


class BigScreen(screen.Screen):
    """Room for the window at 3x (660 x 780)."""

    SIZE = (1280, 1024)


class ScaledTestCase(native.TestCase):
    SCREEN = BigScreen
    FACTOR = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.screen._set("GDK_SCALE", str(cls.FACTOR))

    def start_game(self, **kwargs):
        return super().start_game(factor=self.FACTOR, **kwargs)

    def test_the_window_is_the_skin_enlarged(self):
        game = self.start_game()
        self.assertEqual(game.x_geometry()[2:], (WIDTH * self.FACTOR, HEIGHT * self.FACTOR))
        want = images.enlarged(self.skin.idle_picture(), self.FACTOR)
        harness.wait_until(lambda: self.screen_image(game) == want, "the enlarged idle window")

    def test_each_button_lights_enlarged(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        for name, ((left, top, _, _), _) in harness.BUTTONS.items():
            with self.subTest(button=name):
                self.hover(game, *harness.button_centre(name))
                hover = self.skin.buttons[name][1]
                harness.wait_until(
                    lambda: self.region(game, left, top, hover.width, hover.height)
                    == images.enlarged(hover, self.FACTOR), "%s lit, enlarged" % name)

    def test_the_arrow_pointers_are_enlarged_with_their_hot_spots(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        files = {(0, -1): "arrow_down.cur", (0, 1): "arrow_up.cur", (-1, 0): "arrow_right.cur",
                 (1, 0): "arrow_left.cur"}
        gc, gr = puzzle.gap_of(board)
        for (dc, dr), name in files.items():
            col, row = gc + dc, gr + dr
            if not (0 <= col < 4 and 0 <= row < 4):
                continue
            with self.subTest(pointer=name):
                cursor = images.enlarged_cursor(self.skin.cursor(name), self.FACTOR)
                self.hover(game, *harness.cell_centre(col, row))

                def shown():
                    p = self.display.pointer_image()
                    return ((p.width, p.height, p.hot_x, p.hot_y) ==
                            (cursor.width, cursor.height, cursor.hot_x, cursor.hot_y) and
                            all(e is None or e == a for e, a in zip(cursor.expected_argb(), p.argb)))

                harness.wait_until(shown, "%s enlarged %d times" % (name, self.FACTOR))


class TwiceTest(ScaledTestCase):
    FACTOR = 2

    def test_a_game_is_won_with_the_pointer(self):
        game = self.start_game()
        before, after, board = self.new_game(game)
        # Every pixel of the board's tiles a whole square.
        board_area = (harness.BOARD_LEFT, harness.BOARD_TOP, 4 * harness.CELL, 4 * harness.CELL)
        small = images.region(self.client_image(game), *board_area)
        self.assertEqual(self.region(game, *board_area), images.enlarged(small, self.FACTOR))
        self.solve(game, before, after, board)
        game.wait_dialog("Victory!!!")


class ThreeTimesTest(ScaledTestCase):
    FACTOR = 3


del ScaledTestCase

if __name__ == "__main__":
    harness.main()
