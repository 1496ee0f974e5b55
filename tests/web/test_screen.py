"""The canvas on the screen's own pixels: the largest whole number of screen pixels per skin pixel
that fits, at any pixel ratio, every skin pixel a whole square of one size; a press on any screen
pixel of a button or a tile acts as that skin pixel, the first and the last row and column of
its area included; the skin's buttons large enough for a finger where the screen allows; no
sideways scroll; and on a touch screen no pan, no zoom and no button left lit."""

import math
import os
import unittest

import browser
from browser import harness, puzzle, records

# Seeded with second 1 the scramble leaves the gap at column 2, row 1, a tile on every side.
SECOND_ONE = (7, 2, 6, 11, 3, 8, 0, 4, 1, 10, 5, 9, 13, 15, 12, 14)


def phone(width, height, ratio):
    return {"width": width, "height": height, "pixelRatio": ratio, "touch": True}


# Screens: desktops at whole ratios (1024 x 768 puts the canvas's layout at a fractional top),
# and phones at 2.625, 1.75, 3 and 3.5.
SCREENS = [
    ("a desktop, a fractional top", browser.DESKTOP),
    ("a desktop at 2x", {"width": 1280, "height": 800, "pixelRatio": 2.0}),
    ("a phone at 2.625", phone(412, 732, 2.625)),
    ("a phone at 1.75", phone(360, 640, 1.75)),
    ("a phone at 3", phone(412, 915, 3.0)),
    ("a phone at 3.5", phone(360, 740, 3.5)),
]


class ScreenTest(browser.PageTest):
    def largest_factor(self, page):
        """The largest whole number of screen pixels per skin pixel that fits the page's room."""
        room = page.js("return [document.documentElement.clientWidth,"
                       " innerHeight - document.getElementById('records').offsetHeight,"
                       " devicePixelRatio];")
        width, height, ratio = room
        return math.floor(min(width * ratio / harness.WINDOW_SIZE[0],
                              height * ratio / harness.WINDOW_SIZE[1]) + 1e-9), ratio

    def test_every_skin_pixel_is_a_whole_square_of_the_largest_size_that_fits(self):
        for what, screen in SCREENS:
            with self.subTest(what):
                try:
                    page = self.browser(screen)
                except unittest.SkipTest as skipped:
                    self.skipTest(str(skipped))
                page.open(self.server.url)
                factor, ratio = self.largest_factor(page)
                self.assertEqual(ratio, screen.get("pixelRatio", 1))
                # client() fails unless the canvas starts on the screen pixel its place says and
                # every skin pixel is a factor x factor square of one colour.
                client, shown = page.client()
                self.assertEqual(shown, factor)
                self.assertEqual(client, browser.idle_picture(self.skin))
                # Minimise and Close, the smallest buttons, are at least 24 x 24 CSS pixels
                # wherever a whole factor that fits makes them so.
                (left, top, right, bottom), _ = harness.BUTTONS["close"]
                side = min(right - left + 1, bottom - top + 1)
                css_per_skin_pixel = page.canvas_box()[0][2] / harness.WINDOW_SIZE[0]
                if side * factor / ratio >= 24:
                    self.assertGreaterEqual(side * css_per_skin_pixel, 24)
                # No sideways scroll.
                self.assertEqual(page.js("return document.documentElement.scrollWidth;"),
                                 page.js("return document.documentElement.clientWidth;"))
                page.quit()

    def test_a_412_px_phone_at_ratio_3_shows_five_screen_pixels_per_skin_pixel(self):
        page = self.page(phone(412, 915, 3.0))
        self.assertEqual(page.client()[1], 5)
        (left, top, right, bottom), _ = harness.BUTTONS["minimise"]
        self.assertGreaterEqual(min(right - left + 1, bottom - top + 1) * 5 / 3, 24)
        self.assertGreater(page.canvas_box()[0][2] / 412, 0.8)

    def test_no_sideways_scroll_on_a_narrow_phone(self):
        page = self.page(phone(360, 640, 3.0))
        self.assertEqual(page.js("return [document.documentElement.scrollWidth, innerWidth];"), [360, 360])
        page.js("window.scrollTo(50, 0);")
        self.assertEqual(page.js("return window.scrollX;"), 0)

    def test_results_of_the_longest_names_fit_a_narrow_phone(self):
        # Ten names of 31 letters above 0x7F, each as wide as a name can be: every time still
        # shows, inside the dialog and the screen; a name too wide for its column is cut there.
        table = [(bytes([0xC0 + k]) * 31, 100 * (k + 1)) for k in range(records.COUNT)]
        for width, ratio in ((360, 2.625), (320, 2.0)):
            with self.subTest(width=width, ratio=ratio):
                page = self.page(phone(width, 640, ratio))
                path = os.path.join(page.profile, "long.dat")
                with open(path, "wb") as f:
                    f.write(records.encode(records.image_of(table)))
                page.open_file(path)
                browser.wait_until(lambda: page.stored() == records.encode(records.image_of(table)),
                                   "the opened file to be stored")
                page.press(*harness.button_centre("results"))
                page.wait_dialog("results")
                edges = page.js(
                    "const d = document.getElementById('results').getBoundingClientRect();"
                    "return [innerWidth, d.left, d.right, [...document.querySelectorAll("
                    "'#results-rows td:last-child')].map(c => c.getBoundingClientRect().right)];")
                shown, left, right, times = edges
                self.assertGreaterEqual(left, 0)
                self.assertLessEqual(right, shown)
                self.assertEqual(len(times), records.COUNT)
                for end in times:
                    self.assertLessEqual(end, right, "a time cut off by the dialog's edge")

    def edge_pixels(self, page, area):
        """The first and the last screen pixel, each way, of a skin area (left, top, right,
        bottom, every edge inside): its four corners, as (what, column, row) in screen pixels."""
        left, top, right, bottom = area
        width, height = right - left + 1, bottom - top + 1
        x0, y0, _, _ = page.canvas_on_screen()
        factor = page.factor()
        first_col, first_row = x0 + left * factor, y0 + top * factor
        last_col, last_row = x0 + (left + width) * factor - 1, y0 + (top + height) * factor - 1
        return [("top left", first_col, first_row), ("top right", last_col, first_row),
                ("bottom left", first_col, last_row), ("bottom right", last_col, last_row)]

    def test_a_press_on_the_edge_screen_pixels_of_a_button_and_a_tile_acts(self):
        screens = [("1x, a fractional top", browser.DESKTOP),
                   ("2x", {"width": 1280, "height": 800, "pixelRatio": 2.0}),
                   ("2.625", phone(412, 732, 2.625))]
        # The tile below the gap of second 1's board: column 2, row 2.
        col, row = 2, 2
        x, y = harness.cell_origin(col, row)
        tile = (x, y, x + harness.CELL - 1, y + harness.CELL - 1)
        (button, _) = harness.BUTTONS["new_game"]
        for what, screen in screens:
            try:
                page = self.browser(screen)
            except unittest.SkipTest as skipped:
                self.skipTest(str(skipped))
            page.fix_clock(1)
            page.open(self.server.url)
            ratio = page.canvas_box()[1]
            if page.engine == "webkit" and ratio != 1:
                # Its driver's pointer goes to whole CSS pixels only.
                page.quit()
                continue
            top = page.js("return document.getElementById('screen').getBoundingClientRect().top;")
            if what.endswith("fractional top"):
                self.assertNotEqual(top, round(top), "the layout's top is fractional")
            for corner, x, y in self.edge_pixels(page, button):
                with self.subTest(what, area="New game", corner=corner):
                    page.press_at(*page.screen_point(x, y))
                    browser.wait_until(lambda: harness.read_board(self.skin, page.steady_client())
                                       == SECOND_ONE, "New game by its %s screen pixel" % corner)
                    page.key("Escape")
                    browser.wait_until(lambda: page.steady_client() == browser.idle_picture(self.skin),
                                       "the idle window")
            for corner, x, y in self.edge_pixels(page, tile):
                with self.subTest(what, area="a tile", corner=corner):
                    browser.new_game(page, self.skin, 1)
                    page.press_at(*page.screen_point(x, y))
                    browser.wait_until(lambda: harness.read_board(self.skin, page.steady_client())
                                       == puzzle.slide(SECOND_ONE, col, row),
                                       "the tile's move by its %s screen pixel" % corner)
            # A screen pixel just outside the tile, above it, is the gap's: nothing moves.
            with self.subTest(what, area="outside the tile"):
                browser.new_game(page, self.skin, 1)
                _, x, y = self.edge_pixels(page, tile)[0]
                page.press_at(*page.screen_point(x, y - 1))
                self.assertEqual(harness.read_board(self.skin, page.steady_client()), SECOND_ONE)
            page.quit()


class TouchTest(browser.PageTest):
    def touch_page(self):
        page = self.page(browser.PHONE, seconds=1)
        if not page.touch:
            self.skipTest("%s here has no touch screen" % page.engine)
        return page

    def viewport(self, page):
        return page.js("return [visualViewport.scale, visualViewport.offsetLeft,"
                       " visualViewport.offsetTop, scrollX, scrollY];")

    def test_a_swipe_or_a_pinch_over_the_game_neither_pans_nor_zooms(self):
        page = self.touch_page()
        x, y = page.page_point(110, 170)
        gestures = [
            ("a pinch", "Input.synthesizePinchGesture", {"scaleFactor": 2.5, "relativeSpeed": 600}),
            ("a swipe up", "Input.synthesizeScrollGesture", {"xDistance": 0, "yDistance": -300}),
            ("a swipe sideways", "Input.synthesizeScrollGesture", {"xDistance": -300, "yDistance": 0}),
        ]
        for what, method, params in gestures:
            with self.subTest(what):
                page.cdp(method, x=x, y=y, gestureSourceType="touch", **params)
                self.assertEqual(self.viewport(page), [1, 0, 0, 0, 0])
        # The page itself, away from the game, still zooms: only the game keeps the fingers.
        self.assertEqual(page.js("return getComputedStyle(document.getElementById('skin')).touchAction;"), "none")

    def test_a_finger_leaves_no_button_lit(self):
        page = self.touch_page()
        page.tap(*harness.button_centre("new_game"))
        shown = browser.wait_board(page, self.skin, "the game started by a tap")
        self.assertEqual(shown, SECOND_ONE)
        self.assertEqual(self.button_shown(page, "new_game"), self.skin.buttons["new_game"][0])
        # A finger put on the board and slid onto a button before it is lifted: nothing lit
        # either (a press on a button acts at once, as in the desktop programs).
        x, y = page.page_point(*harness.cell_centre(1, 2))
        over_x, over_y = page.page_point(*harness.button_centre("about"))
        page.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        page.cdp("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": over_x, "y": over_y}])
        page.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.assertEqual(self.button_shown(page, "about"), self.skin.buttons["about"][0])
        self.assertIsNone(page.open_dialog())

    def button_shown(self, page, name):
        (left, top, _, _), _ = harness.BUTTONS[name]
        normal, _ = self.skin.buttons[name]
        return page.steady_client().crop((left, top, left + normal.width, top + normal.height))


if __name__ == "__main__":
    unittest.main()
