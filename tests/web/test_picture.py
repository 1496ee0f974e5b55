"""What the page shows: the skin pixel for pixel at whole enlargements, a lit button, and the
pointer's shapes from the cursor files with their hot spots."""

import os
import re
import unittest

import browser
from browser import harness

# Screens and the enlargement each gives the skin, in screen pixels: the largest whole one that
# fits, at any ratio of screen pixels to CSS pixels.
SCREENS = [
    ("a small window", {"width": 400, "height": 330}, 1),
    ("a desktop", browser.DESKTOP, 2),
    ("a large desktop", {"width": 1600, "height": 1000}, 3),
    ("a phone", browser.PHONE, 4),
]


class PictureTest(browser.PageTest):
    def test_idle_window_and_lit_button_are_the_bitmaps(self):
        for what, screen, factor in SCREENS:
            with self.subTest(what):
                page = self.page(screen)
                # Once it holds still: a page just opened may be caught between two layouts.
                client, shown = page.steady_client(), page.factor()
                self.assertEqual(shown, factor)
                self.assertEqual(client, browser.idle_picture(self.skin))
                if not page.phone:
                    page.hover(*harness.button_centre("results"))
                    self.assertEqual(page.steady_client(),
                                     browser.idle_picture(self.skin, lit="results"))
                    page.hover(*harness.button_centre("about"))
                    self.assertEqual(page.steady_client(),
                                     browser.idle_picture(self.skin, lit="about"))
                page.quit()

    def test_a_tap_lights_nothing(self):
        page = self.page(browser.PHONE)
        page.tap(*harness.button_centre("results"))
        page.wait_dialog("results")
        page.key("Escape")
        browser.wait_until(lambda: page.open_dialog() is None, "the dialog to close")
        self.assertEqual(page.steady_client(), browser.idle_picture(self.skin))

    def test_pointer_shapes_are_the_cursor_files_at_their_hot_spots(self):
        page = self.page(seconds=1)
        browser.new_game(page, self.skin, 1)
        # Second 1's board has its gap at column 2, row 1.
        cases = [
            ((2, 0), "arrow_down.cur"),
            ((3, 1), "arrow_left.cur"),
            ((2, 2), "arrow_up.cur"),
            ((1, 1), "arrow_right.cur"),
            ((2, 1), None),  # the gap
            ((0, 0), None),  # far from it
        ]
        for (col, row), name in cases:
            with self.subTest(cell=(col, row)):
                page.hover(*harness.cell_centre(col, row))
                css = page.js("return document.getElementById('skin').style.cursor;")
                if name is None:
                    self.assertEqual(css, "default")
                    continue
                found = re.fullmatch(r'url\("data:image/png;base64,([^"]+)"\) (\d+) (\d+), default', css)
                self.assertIsNotNone(found, css)
                cursor = self.skin.cursor(name)
                self.assertEqual((int(found.group(2)), int(found.group(3))),
                                 (cursor.hot_x, cursor.hot_y))
                shown = [(a, r, g, b) for r, g, b, a in browser.png_rgba(found.group(1)).getdata()]
                expected = cursor.expected_argb()
                self.assertEqual(len(shown), len(expected))
                # A pixel that inverts the screen on Windows (None) shows as opaque black.
                self.assertEqual(shown, [e or (255, 0, 0, 0) for e in expected])
        page.hover(*harness.button_centre("about"))
        self.assertEqual(page.js("return document.getElementById('skin').style.cursor;"), "default")


if __name__ == "__main__":
    unittest.main()
