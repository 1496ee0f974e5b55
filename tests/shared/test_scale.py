"""Both programs on an enlarged desktop, on a bare screen of its own: the Windows program in a
Wine prefix of 192 DPI (LogPixels), the native one at GDK_SCALE 2 and 3. The window the factor
times 220 x 260; the idle skin and each lit button the bitmaps enlarged by the factor pixel for
pixel (each pixel a sharp square); the arrow pointers enlarged with their hot spots (XFixes);
and at 2x a whole game won with the real pointer to the Victory dialog, the window in play made
of whole squares on the way (the timer's text too where the program draws it in skin pixels).

Run against the program ZELVO_PROGRAM names (harness/program.py), at each factor its adapter
names (SCALES)."""

import harness
from harness import images, program, puzzle

from PIL import Image

WIDTH, HEIGHT = harness.WINDOW_SIZE


class ScaledCases:
    """What the window shows at FACTOR."""

    def test_the_window_is_the_skin_enlarged(self):
        game = self.start_game()
        self.assertEqual(game.x_geometry()[2:], (WIDTH * self.FACTOR, HEIGHT * self.FACTOR))
        want = images.enlarged(self.skin.idle_picture(), self.FACTOR)
        harness.wait_until(lambda: self.screen_image(game) == want, "the idle window enlarged")

    def test_each_button_lights_enlarged(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        for name, ((left, top, _, _), _) in harness.BUTTONS.items():
            with self.subTest(button=name):
                self.hover(game, *harness.button_centre(name))
                hover = self.skin.buttons[name][1]
                want = images.enlarged(hover, self.FACTOR)
                harness.wait_until(lambda: self.region(game, left, top, hover.width, hover.height) == want,
                                   "%s lit, enlarged" % name)

    def test_the_arrow_pointers_are_enlarged_with_their_hot_spots(self):
        game = self.start_game()
        _, _, board = self.new_game(game)
        for side, cell in harness.neighbours(*puzzle.gap_of(board)).items():
            name = harness.ARROW_POINTERS[side]
            with self.subTest(pointer=name):
                cursor = images.enlarged_cursor(self.skin.cursor(name), self.FACTOR)
                self.hover(game, *harness.cell_centre(*cell))
                harness.wait_until(lambda: harness.pointer_matches(self.display.pointer_image(), cursor),
                                   "%s enlarged %d times" % (name, self.FACTOR))


class TwiceTest(ScaledCases, program.ScaledTestCase):
    FACTOR = 2

    def test_a_game_is_won_with_the_pointer(self):
        game = self.start_game()
        before, after, board = self.new_game(game)
        # The whole window in play made of whole squares, the timer's text aside where the
        # program draws it in a font of the scaled size.
        shown = self.screen_image(game)
        want = images.enlarged(shown.resize(harness.WINDOW_SIZE, Image.NEAREST), self.FACTOR)
        if not self.TIMER_TEXT_ENLARGED:
            left, top, right, bottom = (self.FACTOR * v for v in harness.TIMER_STRIP)
            for picture in (shown, want):
                picture.paste((0, 0, 0), (left, top, right, bottom))
        self.assertEqual(want, shown, "the window in play is not the skin's pixels enlarged")
        self.solve(game, before, after, board)
        game.wait_dialog("Victory!!!")


if 3 in program.SCALES:
    class ThreeTimesTest(ScaledCases, program.ScaledTestCase):
        FACTOR = 3


if __name__ == "__main__":
    harness.main()
