"""Playing on the page: the scramble of the clock's second, a move, and whole games won by
clicks, by taps on a phone and by the arrow keys, each entering its time under a name in the
stored records.dat."""

import time
import unittest

import browser
from browser import harness, puzzle, records

# Seeded with second 1 the scramble leaves, row by row, this board (0 is the gap).
SECOND_ONE = (7, 2, 6, 11, 3, 8, 0, 4, 1, 10, 5, 9, 13, 15, 12, 14)
# A second after January 2038, where a 32-bit clock has ended.
AFTER_2038 = 2**31 + 86400


class GameTest(browser.PageTest):
    def test_the_scramble_is_the_clock_seconds(self):
        self.assertEqual(puzzle.scramble(1), SECOND_ONE)
        for seconds in (1, AFTER_2038):
            with self.subTest(seconds=seconds):
                page = self.page(seconds=seconds)
                browser.new_game(page, self.skin, seconds)
                page.quit()

    def test_a_move_changes_two_cells(self):
        page = self.page(seconds=1)
        browser.new_game(page, self.skin, 1)
        page.hover(*harness.cell_centre(1, 1))
        before = page.steady_client()
        # The tile left of the gap (column 1, row 1: 8) slides right into it.
        page.click(*harness.cell_centre(1, 1))
        after = browser.wait_until(
            lambda: (lambda shown: shown if shown != before else None)(page.steady_client()),
            "the move to show")
        self.assertEqual(harness.read_board(self.skin, after), puzzle.slide(SECOND_ONE, 1, 1))
        changed = [(col, row) for col in range(4) for row in range(4)
                   if harness.read_cell(self.skin, before, col, row)
                   != harness.read_cell(self.skin, after, col, row)]
        self.assertEqual(sorted(changed), [(1, 1), (2, 1)])
        # Nothing but the board's cells and the timer strip changed.
        board = (harness.BOARD_LEFT, harness.BOARD_TOP,
                 harness.BOARD_LEFT + 4 * harness.CELL, harness.BOARD_TOP + 4 * harness.CELL)
        outside = before.copy()
        outside.paste(after.crop(board), board[:2])
        strip = harness.TIMER_STRIP
        outside.paste(after.crop(strip), strip[:2])
        self.assertEqual(outside, after)

    def test_the_count_stays_true_when_timers_are_held_back(self):
        page = self.page(seconds=1)

        def strip():
            return page.steady_client().crop(harness.TIMER_STRIP)

        # The timer text for the counts 0 to 3, as the seconds pass.
        browser.new_game(page, self.skin, 1)
        counts = [strip()]
        while len(counts) < 4:
            counts.append(browser.wait_until(
                lambda: (lambda shown: shown if shown != counts[-1] else None)(strip()),
                "the count %d" % len(counts)))
        self.assertEqual(len(set(c.tobytes() for c in counts)), 4)
        # A page whose timers the browser holds back for over three seconds (a tab in the
        # background, a phone asleep) counts them all when it runs again.
        browser.new_game(page, self.skin, 1)
        page.js("const end = performance.now() + 3300; while (performance.now() < end) {}")
        self.assertEqual(strip(), counts[3])

    def test_whole_games_enter_their_times(self):
        cases = [
            ("clicks", browser.DESKTOP, "press", "Anna"),
            ("taps", browser.PHONE, "press", "Bo"),
            ("keys", browser.DESKTOP, "keys", "Zoë"),
        ]
        for what, screen, by, name in cases:
            with self.subTest(what):
                page = self.page(screen, seconds=1)
                started = time.monotonic()
                browser.win_game(page, self.skin, 1, by)
                took = time.monotonic() - started
                # The board is gone: the window shows the idle picture under the dialog.
                page.key("Enter")
                browser.enter_name(page, name)
                browser.wait_until(lambda: page.open_dialog() is None, "the name entry to close")
                if not page.phone:
                    page.hover(*harness.FREE_SPOT)
                self.assertEqual(page.steady_client(), browser.idle_picture(self.skin))
                stored = browser.wait_until(page.stored, "the table to be stored")
                rows = browser.stored_rows(page)
                seconds = rows[0][1]
                self.assertLessEqual(0, seconds)
                self.assertLessEqual(seconds, took)
                # The name in the Windows code page over the start of the first default's field,
                # whose bytes after the name's NUL stay; the rest of the built-in table after it.
                field = name.encode("cp1252") + b"\0"
                field += records.DEFAULT_NAME[len(field):]
                entered = [(field, seconds)] + records.default_table()[:9]
                self.assertEqual(stored, browser.table_bytes(entered))
                page.quit()


if __name__ == "__main__":
    unittest.main()
