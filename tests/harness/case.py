"""ProgramTestCase: the test case both programs' end-to-end tests start from. Its cases run on
a screen of their own, with the display, the pointer and the skin; they start games that end
with each case, look at them, drive them with the real pointer and keyboard, and play them to
the end. An adapter (harness/windows.py, harness/native.py) says how its program starts and
where its windows are: its Game class (built on Game here) and its SCREEN.
"""

import os
import subprocess
import time
import unittest

import harness
from harness import images, puzzle, records, screen, xdisplay

from PIL import Image


class Game:
    """What a copy of either program is, whichever adapter starts it: a folder of its own
    (`folder`, where its records.dat is; the bytes `records` written there first when given),
    its process once started (`process`), and the window's whole scale factor `factor` (1 but
    on an enlarged desktop): its skin pixel (x, y) is the factor x factor square at
    factor * (x, y) of the window, whose top left on the screen `origin` holds. The adapter
    says how it starts (start), where the window is (refresh_origin) and what is a stray file
    (stray_files)."""

    NAME = "the program"  # in failure messages

    def __init__(self, folder, records=None, factor=1):
        self.folder = folder
        self.factor = factor
        self.process = None
        self._origin = None
        if records is not None:
            os.makedirs(folder, exist_ok=True)
            with open(self.records_path, "wb") as f:
                f.write(records)

    @property
    def records_path(self):
        return os.path.join(self.folder, "records.dat")

    def records(self):
        with open(self.records_path, "rb") as f:
            return f.read()

    def origin(self):
        """The window's top left on the screen as it was when last asked (at the start, and
        after refresh_origin when the window has moved)."""
        if self._origin is None:
            self.refresh_origin()
        return self._origin

    def refresh_origin(self):
        raise NotImplementedError

    def screen_point(self, x, y):
        """The screen point of skin pixel (x, y): the middle of its square."""
        left, top = self.origin()
        f = self.factor
        return left + f * x + f // 2, top + f * y + f // 2

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=harness.TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("%s did not exit within %.0f s" % (self.NAME, timeout))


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

    def screen_image(self, game):
        """The window as the screen shows it: its factor (1 but on a scaled desktop) times
        the skin's size."""
        left, top = game.origin()
        f = game.factor
        width, height = harness.WINDOW_SIZE
        return self.display.grab(left, top, f * width, f * height)

    def client_image(self, game):
        """The window in skin pixels: on a scaled desktop one screen pixel of each of their
        squares (the native timer text, drawn in a font of the scaled size, is the one part
        not made of such squares)."""
        shown = self.screen_image(game)
        return shown if shown.size == harness.WINDOW_SIZE else shown.resize(harness.WINDOW_SIZE, Image.NEAREST)

    def region(self, game, x, y, width, height):
        """A rectangle of the window given in skin pixels, as the screen shows it."""
        left, top = game.origin()
        f = game.factor
        return self.display.grab(left + f * x, top + f * y, f * width, f * height)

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

    def pointer_shape(self, game):
        """The pointer as the screen shows it (XFixes): its size, hot spot and pixels."""
        shown = self.display.pointer_image()
        return shown and (shown.width, shown.height, shown.hot_x, shown.hot_y, tuple(shown.argb))

    def pointer_is_arrow(self, game, name):
        """Whether the pointer shows the arrow of the cursor file `name`."""
        shown = self.display.pointer_image()
        return bool(shown) and harness.pointer_matches(shown, self.skin.cursor(name))

    def standard_pointer(self, game):
        """The shape the desktop gives the pointer over the idle window's background, which
        is none of the skin's arrows."""
        self.hover(game, *harness.FREE_SPOT)
        shape = harness.wait_until(lambda: self.pointer_shape(game), "the pointer image")
        for name in set(harness.ARROW_POINTERS.values()):
            assert not self.pointer_is_arrow(game, name), "the idle pointer is %s" % name
        return shape

    def dialog_image(self, game, title):
        """The dialog `title` as the screen shows it, inside its frame."""
        window = harness.wait_until(lambda: game.x_dialog(title), "the X window of %r" % title)
        return self.display.grab(*screen.geometry(window))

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

    def click_with(self, game, x, y, button):
        """A click with the mouse's other buttons ("right", "middle")."""
        self.pointer.move(*game.screen_point(x, y))
        self.pointer._xdotool("click", {"middle": 2, "right": 3}[button])

    def close_dialog(self, game, title):
        """Esc on the dialog once it has the keyboard: it closes as its Cancel does."""
        game.wait_dialog(title)
        window = harness.wait_until(lambda: game.x_dialog(title), "the X window of %r" % title)
        harness.wait_until(lambda: screen.x_focus() == window, "the keyboard focus on %r" % title)
        self.pointer.key("Escape")
        game.wait_no_dialog(title)

    @staticmethod
    def main_x_window(game):
        """The game's X window, as found while it shows (and kept: a minimised one may not be
        found again)."""
        if getattr(game, "_main_x_window", None) is None:
            game._main_x_window = harness.wait_until(game.x_window, "the game's X window")
        return game._main_x_window

    def minimised(self, game):
        return screen.map_state(self.main_x_window(game)) == "IsUnMapped"

    def restore(self, game):
        """What a taskbar does: the window manager activates the window."""
        window = self.main_x_window(game)
        screen.activate(window)
        harness.wait_until(lambda: screen.map_state(window) == "IsViewable",
                           "the window to be mapped again")
        game.refresh_origin()

    def wait_run_ended(self, game):
        """The run ended by Close or Esc: the program's end, and its exit code."""
        return game.wait_exit()

    def written_records(self, game):
        return game.records()

    def take_table(self, data):
        """A copy that takes `data` as its table: its records.dat at start-up."""
        return self.start_game(records=data)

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

    def assert_each_way_of_closing_saves_the_defaults(self, ways):
        """For each way of closing (its name: a function of the game), a fresh copy with no
        records.dat, shown idle and closed that way: the process ends with code 0 and leaves the
        default records.dat and nothing else in its folder."""
        for way, close in ways.items():
            with self.subTest(way=way):
                game = self.start_game()
                self.wait_idle_picture(game)
                self.assertFalse(os.path.exists(game.records_path))
                close(game)
                self.assertEqual(game.wait_exit(), 0, "exit code")
                saved = game.records()
                self.assertEqual(len(saved), 360)
                self.assertEqual(saved, records.DEFAULT_FILE)
                self.assertEqual(game.stray_files(), [])

    def keyboard_on(self, game):
        """Waits until the game's window has the keyboard, as a window manager gives it."""
        window = self.main_x_window(game)
        harness.wait_until(lambda: screen.x_focus() == window, "the keyboard focus on the game")

    def enter_name_given_the_focus(self, game, name):
        """Once a game is won, under a window manager that gives each dialog the keyboard:
        Return on the Victory dialog once it has the focus, then `name` typed into the name
        dialog once it has it, and Return; waits for each dialog to close."""
        for title, typed in (("Victory!!!", None), ("Top 10 result", name)):
            game.wait_dialog(title)
            window = harness.wait_until(lambda: game.x_dialog(title), "the X window of %r" % title)
            harness.wait_until(lambda: screen.x_focus() == window, "the keyboard focus on %r" % title)
            if typed:
                self.pointer.type(typed)
            self.pointer.key("Return")
            game.wait_no_dialog(title)

    # The name dialog, through the keyboard a dialog has.

    def wait_focused_dialog(self, game, title):
        """Waits for the dialog `title` to show and to have the keyboard."""
        game.wait_dialog(title)
        window = harness.wait_until(lambda: game.x_dialog(title), "the X window of %r" % title)
        harness.wait_until(lambda: screen.x_focus() == window, "the keyboard focus on %r" % title)

    def dialog_key(self, game, title, key):
        """`key` (xdotool's name: Return, Escape) on the dialog `title` once it has the keyboard."""
        self.wait_focused_dialog(game, title)
        self.pointer.key(key)

    def dialog_type(self, game, title, text):
        """`text` typed into the dialog `title` once it has the keyboard (UTF-8 letters as the
        keyboard's own: xdotool maps a key to each)."""
        self.wait_focused_dialog(game, title)
        self.pointer.type(text)

    def press_cancel(self, game, title):
        """The dialog's Cancel button pressed, the focus taken to it from the name field: Tab
        past OK, then Space."""
        self.wait_focused_dialog(game, title)
        self.pointer.key("Tab", "Tab", "space")

    def start_game_to_win(self):
        return self.start_game()

    def win_to_victory(self, game):
        """A whole game won with the real pointer, up to the Victory dialog."""
        self.win(game)
        game.wait_dialog("Victory!!!")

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
