"""The page's keys and its restore, as the core decides them: the one table of keys and modifiers
(an arrow alone, with Shift or Ctrl, or the keypad's slides; Alt and Meta are the system's; Esc
alone or with Shift or Ctrl closes), the browser's own action prevented exactly for a key the
game takes, and the Minimise button shown normal after a restore, as both desktop programs
show it."""

import unittest

import browser
from browser import harness, puzzle

# Seeded with second 1 the scramble leaves the gap at column 2, row 1, a tile on every side.
SECOND_ONE = (7, 2, 6, 11, 3, 8, 0, 4, 1, 10, 5, 9, 13, 15, 12, 14)

ALT, CTRL, META, SHIFT = browser.Browser.ALT, browser.Browser.CTRL, browser.Browser.META, browser.Browser.SHIFT
KEYPAD = browser.Browser.KEYPAD  # KeyboardEvent.location of the numeric keypad


class KeyTest(browser.PageTest):
    def key(self, page, name, modifiers=0, location=0):
        """A key down and up with `modifiers` held; whether the page prevented the browser's
        own action on the key down."""
        page.js("window.zelvoPrevented = null;"
                "document.addEventListener('keydown', function seen(e) {"
                " if (e.key !== arguments[0]) return;"
                " window.zelvoPrevented = e.defaultPrevented;"
                " document.removeEventListener('keydown', seen); });".replace("arguments[0]", repr(name)))
        page.key(name, modifiers, location)
        return page.js("return window.zelvoPrevented;")

    def test_the_table_of_keys_and_modifiers(self):
        self.assertEqual(puzzle.scramble(1), SECOND_ONE)
        cases = [
            ("alone", 0, 0, True),
            ("Shift", SHIFT, 0, True),
            ("Ctrl", CTRL, 0, True),
            ("Shift+Ctrl", SHIFT | CTRL, 0, True),
            ("the keypad", 0, KEYPAD, True),
            ("Alt", ALT, 0, False),
            ("Alt+Shift", ALT | SHIFT, 0, False),
            ("Ctrl+Alt", CTRL | ALT, 0, False),
            ("Meta", META, 0, False),
        ]
        page = self.page(seconds=1)
        for what, modifiers, location, plays in cases:
            with self.subTest(what):
                browser.new_game(page, self.skin, 1)
                before = page.steady_client()
                # Up slides the tile below the gap (column 2, row 2) into it. (Alt+Left would
                # be the browser's too: it goes back in the tab's history.)
                prevented = self.key(page, "ArrowUp", modifiers, location)
                self.assertEqual(prevented, plays, "the browser's action prevented")
                want = puzzle.slide(SECOND_ONE, 2, 2) if plays else SECOND_ONE
                shown = browser.wait_until(
                    lambda: (lambda s: s if harness.read_board(self.skin, s) == want else None)(
                        page.steady_client()), "the board after Up with %s" % what)
                if not plays:
                    self.assertEqual(harness.read_board(self.skin, shown), harness.read_board(self.skin, before))
        # With no game the arrows are nobody's: the browser keeps them (to scroll).
        page.reload()
        self.assertFalse(self.key(page, "ArrowUp"))
        self.assertFalse(self.key(page, "ArrowDown", CTRL))

    def test_esc_closes_alone_and_with_shift_or_ctrl_and_not_with_alt(self):
        for what, modifiers, closes in (("alone", 0, True), ("Shift", SHIFT, True),
                                        ("Ctrl", CTRL, True), ("Alt", ALT, False),
                                        ("Meta", META, False)):
            with self.subTest(what):
                page = self.page(seconds=1)
                browser.new_game(page, self.skin, 1)
                self.assertEqual(self.key(page, "Escape", modifiers), closes)
                if closes:
                    # The run ends as the program's does: a new one begins, idle.
                    browser.wait_until(lambda: page.steady_client() == browser.idle_picture(self.skin),
                                       "the idle window of a new run")
                else:
                    self.assertEqual(harness.read_board(self.skin, page.steady_client()), SECOND_ONE)
                page.quit()

    def test_a_restored_game_shows_its_minimise_button_normal(self):
        page = self.page()
        page.hover(*harness.button_centre("minimise"))
        browser.wait_until(lambda: page.steady_client() == browser.idle_picture(self.skin, "minimise"),
                           "the Minimise button lit")
        page.click(*harness.button_centre("minimise"))
        browser.wait_until(lambda: page.js("return document.getElementById('skin').hidden;"),
                           "the game minimised")
        page.js("document.getElementById('restore').click();")
        browser.wait_until(lambda: not page.js("return document.getElementById('skin').hidden;"),
                           "the game restored")
        page.wait_ready()
        # The pointer is still where the button was: the repaint shows it normal, and so it
        # stays while the pointer moves on it; leaving it and coming back lights it again.
        self.assertEqual(page.steady_client(), browser.idle_picture(self.skin))
        x, y = harness.button_centre("minimise")
        page.hover(x + 1, y)
        self.assertEqual(page.steady_client(), browser.idle_picture(self.skin))
        page.hover(*harness.FREE_SPOT)
        page.hover(x, y)
        browser.wait_until(lambda: page.steady_client() == browser.idle_picture(self.skin, "minimise"),
                           "the Minimise button lit again")


if __name__ == "__main__":
    unittest.main()
