"""The page as a screen reader reads it, through Chromium's accessibility tree (CDP's
Accessibility.getFullAXTree): the five buttons, the timer and the board, a grid of four rows of
four cells, named and placed as the core describes them and as the native program's readers read
them; a cell's click sliding its tile and renaming two cells; the polite live region saying a new
game, each move and the win; every dialog named by its caption and described by its text, Results
with a header row, the name box labelled; the keyboard alone reaching every control, each with a
visible focus, the canvas's focus mark after Tab and not before, and a whole game won by it."""

import browser
from browser import harness, puzzle

BUTTONS = ["New game", "Results", "About", "Minimise", "Close"]


def ax_nodes(page):
    return page.cdp("Accessibility.getFullAXTree")["nodes"]


def ax_named(page, role):
    """(name, description) of every node of `role` that is not ignored, in tree order."""
    out = []
    for n in ax_nodes(page):
        if n.get("ignored") or n.get("role", {}).get("value") != role:
            continue
        out.append((n.get("name", {}).get("value", ""), n.get("description", {}).get("value", "")))
    return out


def live_text(page):
    return page.js("return document.getElementById('announcement').textContent;")


def focused_node(page):
    return page.js("const e = document.activeElement; return e && e.dataset.node !== undefined ?"
                   " Number(e.dataset.node) : null;")


def marked(picture, rect):
    """`picture` with the focus mark inside the control at `rect` (tests/shared/test_keyboard.py)."""
    left, top, right, bottom = rect[0] + 2, rect[1] + 2, rect[2] - 2, rect[3] - 2
    out = picture.copy()
    pixels = out.load()
    for y in range(top, bottom):
        for x in range(left, right):
            if (x in (left, right - 1) or y in (top, bottom - 1)) and (x + y) % 2 == 0:
                pixels[x, y] = tuple(255 - c for c in pixels[x, y][:3])
    return out


class AccessibilityTest(browser.PageTest):

    def test_the_tree_names_the_buttons_timer_board_and_cells(self):
        page = self.page(seconds=1)
        self.assertEqual([name for name, _ in ax_named(page, "button")
                          if name in BUTTONS], BUTTONS)
        self.assertEqual([name for name, _ in ax_named(page, "timer")],
                         ["No game: press New game (F2) to play"])
        self.assertEqual([name for name, _ in ax_named(page, "grid")], ["Board"])
        cells = ax_named(page, "gridcell")
        self.assertEqual(len(cells), 16)
        self.assertEqual(cells[0], ("Empty", "Row 1, column 1"))
        self.assertEqual(cells[15], ("Empty", "Row 4, column 4"))
        self.assertEqual(len(ax_named(page, "row")), 4)
        # Each element on its control's place over the canvas.
        (left, top, width, _), _ = page.canvas_box()
        f = width / harness.WINDOW_SIZE[0]
        boxes = page.js("return [...document.querySelectorAll('#controls .control')].map(e => {"
                        " const b = e.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });")
        expected = [(11, 11, 45, 17), (58, 11, 40, 17), (100, 11, 29, 17), (173, 11, 17, 17),
                    (192, 11, 17, 17), (40, 29, 140, 21), (10, 50, 200, 200)]
        expected += [(10 + 50 * (k % 4), 50 + 50 * (k // 4), 50, 50) for k in range(16)]
        for box, (x, y, w, h) in zip(boxes, expected):
            self.assertEqual([round(v, 3) for v in box],
                             [round(v, 3) for v in (left + f * x, top + f * y, f * w, f * h)])

        # New game by the keyboard: the live region says so, the cells name the tiles.
        page.key("F2")
        board = browser.wait_board(page, self.skin)
        self.assertIn("New game started", live_text(page))
        names = [name for name, _ in ax_named(page, "gridcell")]
        self.assertEqual(names, ["Gap" if v == 0 else "Tile %d" % v for v in board])
        self.assertRegex(ax_named(page, "timer")[0][0], r"^Time elapsed - \d+$")

        # A reader's click on a cell that can slide: the two cells renamed, the move said.
        cells = page.js("return [...document.querySelectorAll('[role=gridcell]')]"
                        ".map(e => e.getAttribute('aria-disabled'));")
        k = cells.index("false")
        tile = names[k]
        page.js("document.querySelectorAll('[role=gridcell]')[arguments[0]].click();", k)
        after = [name for name, _ in ax_named(page, "gridcell")]
        self.assertEqual(after[k], "Gap")
        self.assertEqual(after[names.index("Gap")], tile)
        self.assertEqual(live_text(page).split(" slid ")[0], tile)

    def test_the_live_region_says_the_win_and_every_dialog_is_named(self):
        page = self.page(seconds=1)
        page.press(*harness.button_centre("about"))
        page.wait_dialog("about")
        about = page.js("return document.getElementById('about-text').textContent;")
        self.assertIn(("About Zelvo", "Zelvo Version 1.0 " + " ".join(about.split())),
                      ax_named(page, "dialog"))
        page.key("Escape")
        page.press(*harness.button_centre("results"))
        page.wait_dialog("results")
        self.assertIn(("Top Game Scores", "Top 10 results"), ax_named(page, "dialog"))
        self.assertEqual([name for name, _ in ax_named(page, "columnheader")],
                         ["Rank", "Name", "Seconds"])
        self.assertEqual(len(ax_named(page, "row")), 11, "the header and ten (the page under the dialog is inert)")
        page.key("Escape")

        browser.win_game(page, self.skin, 1)
        self.assertRegex(live_text(page), r"^Solved in \d+ seconds! Congratulations - you've made this!$")
        self.assertIn(("Victory!!!", "Congratulations - you've made this!"), ax_named(page, "dialog"))
        page.key("Enter")
        page.wait_dialog("name-entry")
        text = "You have a top ten result, so please enter your\nname below:"
        self.assertEqual(live_text(page), "Your time is number 1 of the top 10 results")
        self.assertIn(("Top 10 result", text.replace("\n", " ")),
                      [(n, d.replace("\n", " ")) for n, d in ax_named(page, "dialog")])
        self.assertEqual([name.replace("\n", " ") for name, _ in ax_named(page, "textbox")],
                         [text.replace("\n", " ")])
        page.key("Enter")
        page.wait_dialog("message")
        self.assertIn(("Zelvo", "You haven't entered your name!"), ax_named(page, "dialog"))

    def test_a_whole_game_won_by_the_keyboard_with_the_focus_shown(self):
        page = self.page(seconds=1)
        idle = browser.idle_picture(self.skin)
        self.assertEqual(page.steady_client(), idle, "no mark before Tab")
        page.tab()
        self.assertEqual(focused_node(page), 0)
        new_game = harness.BUTTONS["new_game"][0]
        browser.wait_until(lambda: page.steady_client() == marked(idle, new_game),
                           "the focus mark on New game")
        page.key("Enter")
        browser.wait_until(lambda: harness.read_board(self.skin, page.steady_client()) ==
                           puzzle.scramble(1), "the scramble of second 1")
        way = puzzle.shortest_way_back(puzzle.scramble_path(1))
        for board, (col, row) in zip(way, puzzle.clicks_for(way)):
            gap_col, gap_row = puzzle.gap_of(board)
            page.key(browser.ARROW_FOR[(col - gap_col, row - gap_row)])
        page.wait_dialog("victory")
        page.key("Enter")
        browser.enter_name(page, "Kim Keys")
        browser.wait_until(lambda: page.open_dialog() is None, "the name entry to close")
        browser.wait_until(lambda: focused_node(page) == 0, "the focus back on New game")
        page.tab()
        self.assertEqual(focused_node(page), 1)
        page.key("Enter")
        page.wait_dialog("results")
        self.assertIn("Kim Keys", page.dialog_texts("results")[1])
        page.key("Escape")
        # Every control of the page takes the focus: the window's, each with the canvas's mark
        # on it, then the board's, then the records.dat controls below, each outlined.
        for node in (2, 3, 4, 6):
            page.tab()
            self.assertEqual(focused_node(page), node)
            rect = harness.BUTTONS[("about", "minimise", "close")[node - 2]][0] if node < 5 else \
                (10, 50, 210, 250)
            browser.wait_until(lambda: page.steady_client() == marked(idle, rect) if node < 5 else
                               page.steady_client() != idle, "the focus mark on node %d" % node)
        for control in ("download", "open"):
            page.tab()
            style = page.js("const e = document.activeElement; const s = getComputedStyle("
                            "e.closest('label') || e); return [e.id, s.outlineStyle];")
            self.assertEqual(style, [control, "solid"])

    def test_minimise_and_restore_by_the_keyboard_keep_the_focus_on_minimise(self):
        page = self.page(seconds=1)
        idle = browser.idle_picture(self.skin)
        minimise = harness.BUTTONS["minimise"][0]
        for _ in range(4):
            page.tab()
        self.assertEqual(focused_node(page), 3)
        page.key("Enter")
        browser.wait_until(lambda: page.js("return document.activeElement.id;") == "restore",
                           "the restore button focused")
        page.key("Enter")
        browser.wait_until(lambda: focused_node(page) == 3, "the focus back on Minimise")
        browser.wait_until(lambda: page.steady_client() == marked(idle, minimise),
                           "the focus mark on Minimise after the restore")
        # By the pointer, the same buttons leave the skin's own pixels.
        page = self.page(seconds=1)
        page.click(*harness.button_centre("minimise"))
        x, y = page.js("const b = document.getElementById('restore').getBoundingClientRect();"
                       "return [b.left + b.width / 2, b.top + b.height / 2];")
        for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
            page.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     buttons=buttons, clickCount=1)
        page.hover(*harness.FREE_SPOT)
        browser.wait_until(lambda: page.steady_client() == idle, "the idle window, no mark")


if __name__ == "__main__":
    import unittest
    unittest.main()
