"""The adapter of the web page, for the tests all three programs share (tests/shared): the built
site served on 127.0.0.1 in a fresh headless Chromium (tests/web/browser.py), its canvas looked
at in the skin's pixels, the pointer and the keys sent through the DevTools protocol, its dialogs
and its stored records.dat read from the page. A run of the page is what a run of a desktop
program is: its Close (or Esc) ends the run, and the page begins a new one.
"""

import os
import re
import sys
import tempfile
import unittest

import harness
from harness import places, puzzle

sys.path.insert(0, os.path.join(places.ROOT, "tests", "web"))
import browser  # noqa: E402

# The dialogs by the captions the desktop programs give them.
DIALOGS = {"About Zelvo": "about", "Top Game Scores": "results", "Victory!!!": "victory",
           "Top 10 result": "name-entry"}

# The desktop's key names (xdotool's, as the shared tests send them) as the browser names them,
# with where on the keyboard the key is.
KEYS = {"Left": ("ArrowLeft", 0), "Right": ("ArrowRight", 0), "Up": ("ArrowUp", 0),
        "Down": ("ArrowDown", 0), "KP_Left": ("ArrowLeft", 3), "KP_Right": ("ArrowRight", 3),
        "KP_Up": ("ArrowUp", 3), "KP_Down": ("ArrowDown", 3), "Escape": ("Escape", 0),
        "Return": ("Enter", 0), "Tab": ("Tab", 0), "F2": ("F2", 0), "n": ("n", 0)}
# The DevTools protocol's modifier bits.
MODIFIERS = {"alt": 1, "ctrl": 2, "super": 4, "shift": 8}


class Game:
    """One page in a browser of its own, its storage holding `records` as records.dat when
    given (put there before the page starts, as a desktop program finds its file)."""

    NAME = "the page"

    def __init__(self, case, records=None, seconds=None):
        self.case = case
        self.page = case.browser()
        if seconds is not None:
            self.page.fix_clock(seconds)
        self.page.open(case.server.url)
        if records is not None:
            self.page.store(records)
            self.page.reload()
        self.factor = 1
        self.ended = False

    def stop(self):
        pass

    def records(self):
        return self.page.stored()

    def dialog(self, title):
        return DIALOGS[title] if self.page.open_dialog() == DIALOGS[title] else None

    def wait_dialog(self, title):
        return self.page.wait_dialog(DIALOGS[title])

    def wait_no_dialog(self, title):
        harness.wait_until(lambda: self.page.open_dialog() != DIALOGS[title],
                           "the dialog %r to close" % title)


class TestCase(browser.PageTest):
    """The page's side of ProgramTestCase (tests/harness/case.py): what the shared tests look
    at and do."""

    Game = Game
    # The page draws each hover change at once, as the Windows program does.
    NAME = "web"

    def start_game(self, records=None):
        return Game(self, records)

    # Looking at the game.

    def client_image(self, game):
        return game.page.steady_client()

    def shown_board(self, game):
        return harness.read_board(self.skin, self.client_image(game))

    def shown_buttons(self, game):
        shown = self.client_image(game)
        states = {}
        for name, ((left, top, _, _), _) in harness.BUTTONS.items():
            normal, hover = self.skin.buttons[name]
            part = shown.crop((left, top, left + normal.width, top + normal.height))
            states[name] = "hover" if part == hover else "normal" if part == normal else None
        return states

    def wait_idle_picture(self, game):
        want = browser.idle_picture(self.skin)
        return harness.wait_until(lambda: self.client_image(game) == want, "the idle page")

    def timer_strip_image(self, game):
        left, top, right, bottom = harness.TIMER_STRIP
        return self.client_image(game).crop((left, top, right, bottom))

    def pointer_shape(self, game):
        """The canvas's CSS cursor: the arrows are their cursor files, elsewhere "default"."""
        return game.page.js("return document.getElementById('skin').style.cursor;")

    def pointer_is_arrow(self, game, name):
        """Whether the canvas's cursor is a picture at the hot spot of the cursor file `name`."""
        found = re.fullmatch(r'url\("data:image/png;base64,[^"]+"\) (\d+) (\d+), default',
                             self.pointer_shape(game) or "")
        cursor = self.skin.cursor(name)
        return bool(found) and (int(found.group(1)), int(found.group(2))) == (cursor.hot_x, cursor.hot_y)

    def standard_pointer(self, game):
        return "default"

    def dialog_image(self, game, title):
        """The open <dialog> `title` names as the page shows it, in screen pixels."""
        game.wait_dialog(title)
        left, top, right, bottom = game.page.js(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect(),"
            " k = window.devicePixelRatio;"
            "return [r.left, r.top, r.right, r.bottom].map(v => Math.round(v * k));", DIALOGS[title])
        return game.page.screenshot().crop((left, top, right, bottom))

    # Driving it.

    def click(self, game, x, y):
        game.page.click(x, y)

    def click_with(self, game, x, y, button):
        """A click with the mouse's other buttons ("right", "middle")."""
        game.page.hover(x, y)
        bits = {"right": 2, "middle": 4}[button]
        game.page.mouse("mousePressed", x, y, button=button, buttons=bits, clickCount=1)
        game.page.mouse("mouseReleased", x, y, button=button, buttons=0, clickCount=1)

    def hover(self, game, x, y):
        game.page.hover(x, y)

    def keys(self, game, *names):
        """Each key as xdotool names it ("ctrl+Up", "KP_Left"), pressed and released; whether
        the page kept the browser from acting on the last one."""
        prevented = None
        for combination in names:
            *held, key = combination.split("+")
            name, location = KEYS[key]
            modifiers = sum(MODIFIERS[h] for h in held)
            game.page.js("window.zelvoPrevented = null;"
                         "document.addEventListener('keydown',"
                         " e => { window.zelvoPrevented = e.defaultPrevented; }, {once: true});")
            code = game.page.KEYS[name]
            for kind in ("rawKeyDown", "keyUp"):
                game.page.cdp("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                              modifiers=modifiers, location=location,
                              windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
            if name == "Enter" and not held:
                # Enter's character, as a keyboard gives it: a focused button's click.
                game.page.cdp("Input.dispatchKeyEvent", type="char", text="\r", key="Enter")
            prevented = game.page.js("return window.zelvoPrevented;")
        return prevented

    # The name dialog, through the keyboard a dialog has.

    def wait_focused_dialog(self, game, title):
        game.wait_dialog(title)
        harness.wait_until(lambda: game.page.js(
            "return document.getElementById(arguments[0]).contains(document.activeElement);",
            DIALOGS[title]), "the focus in %r" % title)

    def dialog_key(self, game, title, key):
        self.wait_focused_dialog(game, title)
        game.page.key({"Return": "Enter", "Escape": "Escape"}[key])

    def dialog_type(self, game, title, text):
        self.wait_focused_dialog(game, title)
        game.page.type(text)

    def press_cancel(self, game, title):
        """A click on the dialog's Cancel button."""
        self.wait_focused_dialog(game, title)
        x, y = game.page.js(
            "const r = document.querySelector('#' + arguments[0] + ' button[value=cancel]')"
            ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];",
            DIALOGS[title])
        game.page.click_at(x, y)

    # The page's clock stands at one second of the calendar, so each game's scramble is known.
    SECONDS = 1

    def start_game_to_win(self):
        return Game(self, seconds=self.SECONDS)

    def win_to_victory(self, game):
        browser.win_game(game.page, self.skin, self.SECONDS)

    def new_game(self, game):
        """Clicks New game; returns the calendar seconds just before and after (None: the page's
        clock is the browser's) and the board once it shows."""
        self.click(game, *harness.button_centre("new_game"))
        board = harness.wait_until(lambda: (lambda b: b if b and any(b) else None)(self.shown_board(game)),
                                   "a board of tiles")
        return None, None, board

    def close_dialog(self, game, title):
        """Esc on the dialog: it closes as its Cancel does."""
        game.wait_dialog(title)
        game.page.key("Escape")
        game.wait_no_dialog(title)

    def minimised(self, game):
        return game.page.js("return document.getElementById('skin').hidden;")

    def restore(self, game):
        game.page.js("document.getElementById('restore').click();")
        harness.wait_until(lambda: not self.minimised(game), "the game restored")

    def wait_run_ended(self, game):
        """The run ended by Close or Esc: a page cannot close its tab, so a new run begins,
        idle, the table saved."""
        self.wait_idle_picture(game)
        return 0

    def written_records(self, game):
        return game.records()

    def take_table(self, data):
        """A page that takes `data` as its table by its Open, as a player hands a records.dat
        over (the desktop programs take theirs at start-up)."""
        game = self.start_game()
        path = os.path.join(tempfile.mkdtemp(dir=game.page.profile), "records.dat")
        with open(path, "wb") as f:
            f.write(data)
        game.page.open_file(path)
        harness.wait_until(lambda: game.page.stored() == data[:720], "the opened table stored")
        return game

    def results_rows(self, game):
        """The Results dialog's rows (rank, name, time), as the page shows them."""
        self.click(game, *harness.button_centre("results"))
        game.wait_dialog("Top Game Scores")
        rows = game.page.js("return [...document.querySelectorAll('#results-rows tr')]"
                            ".map(r => [...r.cells].map(c => c.textContent));")
        self.close_dialog(game, "Top Game Scores")
        return [tuple(r) for r in rows]

    def keyboard_on(self, game):
        """The page has the keyboard once it is open."""

    def wait_board(self, game):
        return harness.wait_until(lambda: (lambda b: b if b and any(b) else None)(self.shown_board(game)),
                                  "a board of tiles")

    def solve(self, game, before, after, board, by="click"):
        """Plays `board` to the end by clicks or arrow keys, by a search's way (the page's
        clock is the browser's: no seed is looked for); returns None for the seed."""
        way = puzzle.solve(board)
        self.assertIsNotNone(way, "no solution found for %r" % (board,))
        for now, cell in zip(way, puzzle.clicks_for(way)):
            if by == "key":
                self.keys(game, harness.ARROW_KEYS[harness.side_of(puzzle.gap_of(now), cell)])
            else:
                self.click(game, *harness.cell_centre(*cell))
        return None

    def enter_name_given_the_focus(self, game, name):
        """The Victory dialog's Enter, `name` typed into the name entry and Enter."""
        self.enter_name(game, name)

    def enter_name(self, game, name):
        game.wait_dialog("Victory!!!")
        game.page.key("Enter")
        browser.enter_name(game.page, name)
        game.wait_no_dialog("Top 10 result")

    def name_field(self, game):
        """The name entry's text and whether all of it is selected."""
        return tuple(game.page.js("const b = document.getElementById('name');"
                                  "return [b.value, b.selectionStart === 0 &&"
                                  " b.selectionEnd === b.value.length];"))

    def type_text(self, game, text):
        game.page.type(text)


# The page has no enlarged desktop of its own: its enlargement is tested by tests/web.
ScaledTestCase = None
SCALES = ()


def skip_unless_desktop(reason):
    return unittest.skip(reason)
