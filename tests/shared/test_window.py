"""The window as both programs open and close it, on a bare screen: one undecorated 220 x 260
window titled "Zelvo", centred, showing the skin pixel for pixel; each button lit while the
pointer is on it, its edges included, and only it; Esc and the Close button ending the
program with code 0 and the default records.dat beside it, nothing else.

Run against the program ZELVO_PROGRAM names (harness/program.py)."""

import time

import harness
from harness import program, screen


class WindowTest(program.TestCase):

    def test_one_undecorated_window_centred_showing_the_skin(self):
        game = self.start_game()
        width, height = harness.WINDOW_SIZE
        self.assertEqual((self.display.width, self.display.height), screen.SIZE,
                         "the tests expect a 1024 x 768 screen")
        left = (self.display.width - width) // 2
        top = (self.display.height - height) // 2
        self.assertEqual((left, top), (402, 254))
        self.assertEqual(game.x_geometry(), (left, top, width, height))
        window = game.x_window()
        self.assertEqual(screen.visible_windows(game.process.pid), [window])
        self.assertEqual(screen.visible_windows(name=harness.WINDOW_TITLE), [window])
        self.assertEqual(screen.motif_decorations(window), 0, "the X window asks for decorations")
        # Before any game the window is the skin: the background and the five buttons, none
        # lit with the pointer off them.
        self.hover(game, *harness.FREE_SPOT)
        self.wait_idle_picture(game)

    def test_a_button_is_lit_while_the_pointer_is_on_it_and_only_it(self):
        game = self.start_game()
        # Each step changes what is shown: the edges belong to the buttons, the one-pixel
        # gaps between them to none.
        steps = [
            ((33, 20), "new_game"), ((57, 20), None), ((56, 28), "new_game"), ((56, 29), None),
            ((58, 11), "results"), ((78, 10), None), ((98, 28), "results"), ((99, 20), None),
            ((100, 11), "about"), ((130, 20), None), ((129, 28), "about"), ((150, 20), None),
            ((173, 11), "minimise"), ((191, 20), None), ((190, 28), "minimise"),
            ((192, 11), "close"), ((210, 20), None), ((209, 28), "close"), (harness.FREE_SPOT, None),
        ] + [(harness.button_centre(name), name) for name in harness.BUTTONS]
        for point, lit in steps:
            with self.subTest(point=point, lit=lit):
                self.hover(game, *point)
                expected = {name: "hover" if name == lit else "normal" for name in harness.BUTTONS}
                harness.wait_until(lambda: self.shown_buttons(game) == expected,
                                   "%s lit with the pointer at %r" % (lit or "no button", point))
        # Off the buttons again, the window is the skin as it was.
        self.hover(game, *harness.FREE_SPOT)
        self.wait_idle_picture(game)

    def test_the_light_stays_while_the_pointer_is_away_and_goes_when_it_returns(self):
        # The window hears of the pointer only while it is over the window: a button left
        # straight out of the window stays lit until the pointer comes back.
        game = self.start_game()
        left, top = game.origin()
        outside = {"new_game": (left - 30, top + 20), "close": (left + 260, top + 20)}
        for name, point in outside.items():
            with self.subTest(button=name):
                self.hover(game, *harness.FREE_SPOT)
                self.hover(game, *harness.button_centre(name))
                harness.wait_until(lambda: self.shown_buttons(game)[name] == "hover", "%s lit" % name)
                self.pointer.move(*point)
                time.sleep(1)  # time enough for a change of light to show
                self.assertEqual(self.shown_buttons(game)[name], "hover",
                                 "%s still lit with the pointer outside the window" % name)
                self.hover(game, *harness.FREE_SPOT)
                harness.wait_until(lambda: set(self.shown_buttons(game).values()) == {"normal"},
                                   "no button lit once the pointer came back to a free spot")
        self.assertEqual(self.close_game(game), 0)

    def test_esc_and_the_close_button_end_it_and_save_the_defaults(self):
        ways = {
            "Esc": lambda game: self.keys(game, "Escape"),
            "the Close button": lambda game: self.click(game, *harness.button_centre("close")),
        }
        self.assert_each_way_of_closing_saves_the_defaults(ways)


if __name__ == "__main__":
    harness.main()
