"""zelvo.exe as a screen reader reads it: the probe asks oleacc for the main window's accessible
object (AccessibleObjectFromWindow, OBJID_CLIENT), as Windows' readers do through UI Automation's
proxy, and reads the five buttons, the timer, the board and its sixteen cells by name, role and
place on the screen, and a status line; New game's default action starts a game whose cells are
named as the screen shows the tiles, and a cell's default action slides its tile. A window no
reader has asked keeps every call and message a pointer player's has (tests/ui)."""

import harness
from harness import windows

# MSAA's roles (oleacc.h).
ROLE_CLIENT, ROLE_STATUSBAR, ROLE_TABLE, ROLE_CELL, ROLE_STATICTEXT, ROLE_PUSHBUTTON = (
    0x0A, 0x17, 0x18, 0x1D, 0x29, 0x2B)
STATE_FOCUSABLE = 0x100000

BUTTONS = [("New game", (11, 11, 45, 17)), ("Results", (58, 11, 40, 17)),
           ("About", (100, 11, 29, 17)), ("Minimise", (173, 11, 17, 17)),
           ("Close", (192, 11, 17, 17))]


class AccessibleTest(windows.TestCase):

    def read(self, game):
        return windows.probe("accessible", game.hwnd)

    def test_the_reader_reads_the_window_and_presses_its_controls(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        left, top = game.origin()
        records = self.read(game)
        window, children = records[0], records[1:]
        self.assertEqual((window["name"], window["role"]), ("Zelvo", ROLE_CLIENT))
        self.assertEqual(window["location"], [left, top, 220, 260])
        self.assertEqual(len(children), 5 + 1 + 1 + 16 + 1)

        for record, (name, (x, y, w, h)) in zip(children, BUTTONS):
            self.assertEqual((record["name"], record["role"]), (name, ROLE_PUSHBUTTON))
            self.assertEqual(record["location"], [left + x, top + y, w, h], name)
            self.assertEqual(record["action"], "Press")
            self.assertTrue(record["state"] & STATE_FOCUSABLE, name)
        timer, board, cells, status = children[5], children[6], children[7:23], children[23]
        self.assertEqual((timer["name"], timer["role"]),
                         ("No game: press New game (F2) to play", ROLE_STATICTEXT))
        self.assertEqual(timer["location"], [left + 40, top + 29, 140, 21])
        self.assertEqual((board["name"], board["role"]), ("Board", ROLE_TABLE))
        self.assertEqual(board["location"], [left + 10, top + 50, 200, 200])
        for k, cell in enumerate(cells):
            row, col = divmod(k, 4)
            self.assertEqual((cell["name"], cell["role"]), ("Empty", ROLE_CELL))
            self.assertEqual(cell["description"], "Row %d, column %d" % (row + 1, col + 1))
            self.assertEqual(cell["location"], [left + 10 + 50 * col, top + 50 + 50 * row, 50, 50])
        self.assertEqual(status["role"], ROLE_STATUSBAR)

        # New game's default action: a game, its cells named by the tiles the screen shows.
        windows.probe("press", game.hwnd, 1)
        shown = self.wait_board(game)
        records = harness.wait_until(
            lambda: (lambda r: r if r[8]["name"] != "Empty" else None)(self.read(game)),
            "the cells renamed after the new game")
        names = [r["name"] for r in records[8:24]]
        self.assertEqual(names, ["Gap" if v == 0 else "Tile %d" % v for v in shown])
        self.assertEqual(records[24]["name"],
                         "New game started: the arrow keys slide a tile into the gap")

        # A cell's default action slides its tile: the two cells renamed, the screen changed.
        k = next(i for i, r in enumerate(records[8:24]) if "slides" in r["description"])
        gap = names.index("Gap")
        windows.probe("press", game.hwnd, 8 + k)
        harness.wait_until(lambda: [r["name"] for r in self.read(game)[8:24]][gap] == names[k],
                           "the tile slid into the gap")
        after = [r["name"] for r in self.read(game)[8:24]]
        self.assertEqual(after[k], "Gap")
        harness.wait_until(lambda: self.shown_board(game) not in (None, shown),
                           "the press's move on the screen")
        self.assertEqual(self.read(game)[24]["name"].split(" slid ")[0], names[k])


if __name__ == "__main__":
    harness.main()
