"""ProgramTestCase: the test case both programs' end-to-end tests start from. Its cases run on
a screen of their own, with the display, the pointer and the skin; they start games that end
with each case, look at them, drive them with the real pointer and keyboard, and play them to
the end. An adapter (harness/windows.py, harness/native.py) says how its program starts and
where its windows are: its Game class and its SCREEN.
"""

import os
import time
import unittest

import harness
from harness import images, puzzle, records, screen, xdisplay


class ProgramTestCase(screen.OnScreenOfItsOwn, unittest.TestCase):
    """Games of one program on a screen of their own; the adapter sets Game, the class of one
    copy of its program, and PROGRAMS, the files that must be built: (path, what) pairs."""

    Game = None
    PROGRAMS = ()

    @classmethod
    def setUpClass(cls):
        for path, what in cls.PROGRAMS:
            if not os.path.exists(path):
                raise RuntimeError("%s is missing at %s: build its preset first" % (what, path))
        super().setUpClass()
        cls.display = xdisplay.Display()
        cls.pointer = harness.Pointer(cls.display)
        cls.skin = harness.Skin()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()
        super().tearDownClass()

    def start_game(self, **kwargs):
        """A copy of the program with a folder of its own (`records`: the bytes of the
        records.dat it finds there), started; it is ended with the case."""
        game = self.Game(**kwargs)
        self.addCleanup(game.stop)
        game.start()
        return game

    # Looking at the game.

    def client_image(self, game):
        left, top = game.origin()
        return self.display.grab(left, top, *harness.WINDOW_SIZE)

    def region(self, game, x, y, width, height):
        left, top = game.origin()
        return self.display.grab(left + x, top + y, width, height)

    def button_image(self, game, name):
        (left, top, _, _), _ = harness.BUTTONS[name]
        normal, _ = self.skin.buttons[name]
        return self.region(game, left, top, normal.width, normal.height)

    def shown_buttons(self, game):
        """For each button: "hover", "normal", or None when its place shows neither image."""
        states = {}
        for name, (normal, hover) in self.skin.buttons.items():
            shown = self.button_image(game, name)
            states[name] = "hover" if shown == hover else "normal" if shown == normal else None
        return states

    def shown_board(self, game):
        return harness.read_board(self.skin, self.client_image(game))

    def wait_board(self, game):
        """The board once the screen shows tiles, the same in two looks one after the other
        (before a game every cell shows the background)."""
        last = []

        def steady():
            board = self.shown_board(game)
            seen, last[:] = last[:], [board]
            return board if board and any(board) and seen == [board] else None

        return harness.wait_until(steady, "a board of tiles")

    def wait_shown_board(self, game, board, what):
        """The client image once it shows `board`."""
        return harness.wait_until(
            lambda: (lambda image: image if harness.read_board(self.skin, image) == board else None)(
                self.client_image(game)), what)

    def wait_idle_picture(self, game):
        """Waits until the window shows the skin with no game and no button lit."""
        want = self.skin.idle_picture()
        return harness.wait_until(lambda: self.client_image(game) == want, "the idle window on the screen")

    # Driving it.

    def click(self, game, x, y):
        self.pointer.click(*game.screen_point(x, y))

    def hover(self, game, x, y):
        self.pointer.move(*game.screen_point(x, y))

    def keys(self, game, *names):
        """Key presses, with the pointer over the game's window: on a display with no window
        manager the keyboard goes to the window under the pointer."""
        self.hover(game, *harness.FREE_SPOT)
        self.pointer.key(*names)

    def new_game(self, game):
        """Clicks New game; returns the seconds of the calendar time just before and just
        after the click, and the board once it shows."""
        before = int(time.time())
        self.click(game, *harness.button_centre("new_game"))
        after = int(time.time()) + 1
        return before, after, self.wait_board(game)

    def close_game(self, game):
        """Esc, and the process's end; returns the exit code."""
        self.keys(game, "Escape")
        return game.wait_exit()

    # Playing it.

    @staticmethod
    def way_back(before, after, board, slack=3):
        """The seed of the board's scramble, found among the calendar seconds from `before`
        to `after` and `slack` either side, and the boards from `board` to the solved one:
        the scramble retraced by the shortest way it visited, or (seed None) a search's."""
        seed, path = puzzle.find_seed(board, (before + after) // 2, (after - before) // 2 + slack)
        way = puzzle.shortest_way_back(path) if seed is not None else puzzle.solve(board)
        return seed, way

    def make_move(self, game, board, cell, by):
        """Slides the tile at `cell` into the gap: "click" clicks it, "key" presses the arrow
        key that slides it (with the pointer over the window, off the board)."""
        if by == "click":
            self.click(game, *harness.cell_centre(*cell))
        elif by == "key":
            self.keys(game, harness.ARROW_KEYS[harness.side_of(puzzle.gap_of(board), cell)])
        else:
            raise ValueError("no way to move called %r" % by)

    def play_to_the_end(self, game, board, way, by="click"):
        """Makes each move of `way` from `board` to the solved board, checking the screen
        after each but the solving one (which ends the game)."""
        self.assertEqual(way[0], board)
        self.assertEqual(way[-1], puzzle.SOLVED)
        for step, (cell, now, after) in enumerate(zip(puzzle.clicks_for(way), way, way[1:]), 1):
            self.make_move(game, now, cell, by)
            if after != puzzle.SOLVED:
                harness.wait_until(lambda: self.shown_board(game) == after,
                                   "move %d of %d (the tile at %r, by %s) on the screen"
                                   % (step, len(way) - 1, cell, by))

    def solve(self, game, before, after, board, by="click"):
        """Plays the board a new game dealt between the calendar seconds `before` and `after`
        to the end; returns the seed found, or None if the board was solved by search."""
        # The scramble is seeded with the calendar second of the click: find it, and go back
        # the way it came. Should no second give this board, solve it by search instead.
        seed, way = self.way_back(before, after, board)
        self.assertIsNotNone(way, "no solution found for %r" % (board,))
        self.play_to_the_end(game, board, way, by)
        return seed

    def win(self, game, hold=0, by="click"):
        """Starts a new game, waits `hold` seconds and solves it; returns the seed found (None
        if the board was solved by search), the seconds the play took, and what a missing
        seed means."""
        before, after, board = self.new_game(game)
        started = time.monotonic()
        time.sleep(hold)
        seed = self.solve(game, before, after, board, by)
        no_seed = ("no seed from %d to %d gives the board %r: the scramble is not the one seeded with the "
                   "second of the click" % (before - 3, after + 3, board))
        return seed, time.monotonic() - started, no_seed

    def assert_best_times_saved(self, game, name, seconds):
        """records.dat holds `name` first with `seconds`, then nine of the defaults, in
        exactly the bytes the game writes."""
        expected = [(name.encode(), seconds)] + records.default_table()[:9]
        self.assertEqual(game.records(), records.encode(records.image_of(expected)))

    def assert_time_counted(self, seconds, played):
        """The count is of whole seconds of play, one tick a second: never more than the time
        the moves took, and short of it by no more than a tick delayed at each end."""
        self.assertLessEqual(seconds, played + 1)
        self.assertGreaterEqual(seconds, int(played) - 2, "the timer ticks less than once a second")

    # The timer.

    def timer_strip(self, image):
        left, top, right, bottom = harness.TIMER_STRIP
        return images.region(image, left, top, right - left, bottom - top)
