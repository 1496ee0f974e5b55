"""The page's four dialogs and its one message: captions, texts, buttons and keys, and the rules
of the name a top ten time enters with."""

import unittest

import browser
from browser import harness, records

DEFAULT_ROWS = [["%d." % (k + 1), "Quorvane", str(1000 * (k + 1))] for k in range(10)]


def rows_of(texts):
    """The Results dialog's cells, three to a row."""
    cells = [t for t in texts if t not in ("Top 10 results", "OK")]
    return [cells[k:k + 3] for k in range(0, len(cells), 3)]


class DialogTest(browser.PageTest):
    def test_about_and_results(self):
        for what, screen in (("desktop", browser.DESKTOP), ("phone", browser.PHONE)):
            with self.subTest(what):
                page = self.page(screen)
                page.press(*harness.button_centre("about"))
                page.wait_dialog("about")
                caption, texts = page.dialog_texts("about")
                self.assertEqual(caption, "About Zelvo")
                self.assertEqual(texts[0], "Zelvo Version 1.0")
                self.assertTrue(texts[1])
                self.assertEqual(texts[2:], ["OK"])
                page.key("Enter")
                browser.wait_until(lambda: page.open_dialog() is None, "About to close")

                page.press(*harness.button_centre("results"))
                page.wait_dialog("results")
                caption, texts = page.dialog_texts("results")
                self.assertEqual(caption, "Top Game Scores")
                self.assertEqual(texts[0], "Top 10 results")
                self.assertEqual(texts[-1], "OK")
                self.assertEqual(rows_of(texts), DEFAULT_ROWS)
                page.key("Escape")
                browser.wait_until(lambda: page.open_dialog() is None, "Results to close")
                page.quit()

    def test_victory_and_the_name_entry(self):
        page = self.page(seconds=1)
        browser.win_game(page, self.skin, 1)
        caption, texts = page.dialog_texts("victory")
        self.assertEqual((caption, texts), ("Victory!!!", ["Congratulations - you've made this!", "OK"]))
        page.key("Enter")

        page.wait_dialog("name-entry")
        caption, texts = page.dialog_texts("name-entry")
        self.assertEqual(caption, "Top 10 result")
        self.assertEqual(texts, ["You have a top ten result, so please enter your\nname below:",
                                 "OK", "Cancel"])
        self.assertEqual(page.js("return document.getElementById('name').value;"), "")
        # OK with no name: the one message the game shows, and the entry stays open.
        page.key("Enter")
        page.wait_dialog("message")
        self.assertEqual(page.dialog_texts("message"), ("Zelvo", ["You haven't entered your name!", "OK"]))
        page.key("Enter")
        page.wait_dialog("name-entry")
        self.assertIsNone(page.stored())

        # A 40-character name enters as its first 29.
        long_name = "Abcdefghij" * 4
        page.type(long_name)
        page.key("Enter")
        browser.wait_until(lambda: page.open_dialog() is None, "the name entry to close")
        first = browser.stored_rows(page)
        self.assertEqual(first[0][0], long_name[:29].encode())
        self.assertEqual(first[1:], [(n, s) for n, s in records.default_table()[:9]])

        # The next entry opens with that name; Cancel (Esc) enters nothing.
        browser.win_game(page, self.skin, 1)
        page.key("Escape")
        page.wait_dialog("name-entry")
        self.assertEqual(page.js("return document.getElementById('name').value;"), long_name[:29])
        page.key("Escape")
        browser.wait_until(lambda: page.open_dialog() is None, "the name entry to close")
        page.press(*harness.button_centre("results"))
        page.wait_dialog("results")
        rows = rows_of(page.dialog_texts("results")[1])
        self.assertEqual(rows[0][1], long_name[:29])
        self.assertEqual(rows[1:], [["%d." % (k + 2), "Quorvane", str(1000 * (k + 1))]
                                    for k in range(9)])
        self.assertEqual(browser.stored_rows(page), first)

        # The entry opens again after its Cancel button as after Esc: the last name in it,
        # selected whole, so that typing replaces it.
        page.key("Escape")
        browser.wait_until(lambda: page.open_dialog() is None, "Results to close")
        for end in ("the Cancel button", "Esc"):
            with self.subTest(after=end):
                browser.win_game(page, self.skin, 1)
                page.key("Enter")
                page.wait_dialog("name-entry")
                self.assertEqual(page.js("const b = document.getElementById('name');"
                                         "return [b.value, b.selectionStart, b.selectionEnd,"
                                         " document.activeElement === b];"),
                                 [long_name[:29], 0, 29, True])
                if end == "Esc":
                    page.key("Escape")
                else:
                    page.js("document.querySelector('#name-entry button[value=cancel]').click();")
                browser.wait_until(lambda: page.open_dialog() is None, "the name entry to close")
                self.assertEqual(browser.stored_rows(page), first)

    def test_the_name_entry_takes_no_more_than_the_game_keeps(self):
        page = self.page(seconds=1)
        browser.win_game(page, self.skin, 1)
        page.key("Enter")
        page.wait_dialog("name-entry")
        # Forty letters above 0x7F typed: the entry stops at the game's 29, and enters them as
        # typed, shown so in Results.
        page.type("\u00e9" * 40)
        self.assertEqual(page.js("return document.getElementById('name').value;"), "\u00e9" * 29)
        page.key("Enter")
        browser.wait_until(lambda: page.open_dialog() is None, "the name entry to close")
        self.assertEqual(browser.stored_rows(page)[0][0], b"\xe9" * 29)
        page.press(*harness.button_centre("results"))
        page.wait_dialog("results")
        self.assertEqual(rows_of(page.dialog_texts("results")[1])[0][1], "\u00e9" * 29)


if __name__ == "__main__":
    unittest.main()
