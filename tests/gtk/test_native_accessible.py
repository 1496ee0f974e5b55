"""The native program as a screen reader reads it, through AT-SPI (pyatspi) on an accessibility
bus of the test's own (dbus-run-session, which starts at-spi-bus-launcher when the program asks
for it): the frame "Zelvo" holds the five buttons, the timer and the board, a table of sixteen
cells, each with its name, role and place on the screen; New game's press action starts a game;
a move renames the two cells it changed; the Victory dialog reads its text before its OK,
Results reads row by row, left to right, and the name entry's box is labelled by its text."""

import os
import sys
import tempfile

# The module runs on a session bus of its own, started here, so that the program and pyatspi
# meet on it and no desktop's bus is touched.
if not os.environ.get("ZELVO_A11Y_BUS"):
    home = tempfile.mkdtemp(prefix="zelvo-a11y-")
    for name in ("config", "cache", "runtime"):
        os.makedirs(os.path.join(home, name), mode=0o700)
    env = dict(os.environ, ZELVO_A11Y_BUS="1", HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_RUNTIME_DIR=os.path.join(home, "runtime"))
    env.pop("NO_AT_BRIDGE", None)
    os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv, env)

import pyatspi  # noqa: E402

import harness  # noqa: E402
from harness import native, records  # noqa: E402

BUTTONS = ("New game", "Results", "About", "Minimise", "Close")
# Each button's place in the window, as the skin draws it (left, top, width, height).
PLACES = {"New game": (11, 11, 45, 17), "Results": (58, 11, 40, 17), "About": (100, 11, 29, 17),
          "Minimise": (173, 11, 17, 17), "Close": (192, 11, 17, 17)}


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def flattened(node):
    """The node's descendants in reading order (depth first), as (role, name) pairs."""
    out = []
    for child in children(node):
        out.append((child.getRoleName(), child.name))
        out += flattened(child)
    return out


class AccessibleTest(native.TestCase):

    def application(self, game):
        def found():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                if app is not None and app.get_process_id() == game.process.pid:
                    return app
            return None

        return harness.wait_until(found, "the program on the accessibility bus")

    def frame(self, game, title="Zelvo"):
        app = self.application(game)
        return harness.wait_until(
            lambda: next((w for w in children(app) if w.name == title), None),
            "the accessible window %r" % title)

    def board(self, frame):
        return next(c for c in children(frame) if c.getRole() == pyatspi.ROLE_TABLE)

    def cell_names(self, frame):
        return [c.name for c in children(self.board(frame))]

    def press(self, node):
        action = node.queryAction()
        self.assertEqual(action.getName(0), "click")
        action.doAction(0)

    def test_the_window_reads_its_buttons_timer_and_board_where_they_are(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        frame = self.frame(game)
        left, top = game.origin()
        kids = children(frame)
        buttons = [c for c in kids if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        self.assertEqual([b.name for b in buttons], list(BUTTONS))
        for b in buttons:
            x, y, w, h = PLACES[b.name]
            # A button's place is its hit area: one pixel wider and taller than its picture.
            self.assertEqual(extents(b), (left + x, top + y, w, h), b.name)
            self.assertTrue(b.getState().contains(pyatspi.STATE_FOCUSABLE), b.name)
            self.assertNotEqual(b.description, "")
        timer = next(c for c in kids if c.getRole() == pyatspi.ROLE_LABEL)
        self.assertEqual(timer.name, "No game: press New game (F2) to play")
        self.assertEqual(extents(timer), (left + 40, top + 29, 140, 21))
        board = self.board(frame)
        self.assertEqual(board.name, "Board")
        self.assertEqual(extents(board), (left + 10, top + 50, 200, 200))
        cells = children(board)
        self.assertEqual(len(cells), 16)
        table = board.queryTable()
        self.assertEqual((table.nRows, table.nColumns), (4, 4))
        for i, cell in enumerate(cells):
            row, col = divmod(i, 4)
            self.assertEqual(cell.getRole(), pyatspi.ROLE_TABLE_CELL)
            self.assertEqual(cell.name, "Empty", "no tiles before a game")
            self.assertEqual(cell.description, "Row %d, column %d" % (row + 1, col + 1))
            self.assertEqual(extents(cell), (left + 10 + 50 * col, top + 50 + 50 * row, 50, 50))
            self.assertEqual(table.getAccessibleAt(row, col).name, cell.name)

    def test_new_games_press_action_starts_a_game_and_a_move_renames_two_cells(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        frame = self.frame(game)
        self.press(children(frame)[0])
        shown = self.wait_board(game)
        names = harness.wait_until(
            lambda: (lambda n: n if "Gap" in n else None)(self.cell_names(frame)),
            "the cells named after the new game's tiles")
        # The board read off the screen row by row, 0 for the gap, as the cells are.
        expected = ["Gap" if v == 0 else "Tile %d" % v for v in shown]
        self.assertEqual(names, expected)
        timer = next(c for c in children(frame) if c.getRole() == pyatspi.ROLE_LABEL)
        self.assertRegex(timer.name, r"^Time elapsed - \d+$")
        status = next(c for c in children(frame) if c.getRole() == pyatspi.ROLE_STATUS_BAR)
        self.assertEqual(status.name, "New game started: the arrow keys slide a tile into the gap")
        self.assertIn("live:polite", status.getAttributes())

        cells = children(self.board(frame))
        movable = [c for c in cells if "slides" in c.description]
        self.assertTrue(2 <= len(movable) <= 4, [c.description for c in cells])
        moved = movable[0]
        tile = moved.name
        gap = cells[names.index("Gap")]
        self.press(moved)
        harness.wait_until(lambda: moved.name == "Gap" and gap.name == tile,
                           "the two cells renamed after the move")
        after = self.cell_names(frame)
        self.assertEqual(sum(a != b for a, b in zip(names, after)), 2)
        # The readers are told at once; the screen shows it with the next frame.
        harness.wait_until(lambda: self.shown_board(game) not in (None, shown),
                           "the press's move on the screen")
        self.assertEqual(status.name.split(" slid ")[0], tile, "the move is announced")

    def test_the_dialogs_read_in_order_and_the_name_box_is_labelled(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        frame = self.frame(game)
        self.press(next(c for c in children(frame) if c.name == "Results"))
        results = self.frame(game, "Top Game Scores")
        read = [name for role, name in flattened(results) if role in ("label", "push button")]
        rows = []
        for rank, (name, seconds) in enumerate(records.default_table(), 1):
            rows += ["%d." % rank, name.decode(), str(seconds)]
        self.assertEqual(read, ["Top 10 results"] + rows + ["OK"])
        self.press(pyatspi.findDescendant(results, lambda n: n.name == "OK"))
        game.wait_no_dialog("Top Game Scores")

        self.win(game)
        victory = self.frame(game, "Victory!!!")
        read = [name for role, name in flattened(victory) if role in ("label", "push button")]
        self.assertEqual(read, ["Congratulations - you've made this!", "OK"])
        self.press(pyatspi.findDescendant(victory, lambda n: n.name == "OK"))

        entry = self.frame(game, "Top 10 result")
        read = [(role, name) for role, name in flattened(entry)
                if role in ("label", "push button", "text")]
        text = "You have a top ten result, so please enter your\nname below:"
        self.assertEqual([r for r, _ in read], ["label", "text", "push button", "push button"])
        self.assertEqual(read[0][1], text)
        box = pyatspi.findDescendant(entry, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
        labels = [r for r in box.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        self.assertEqual([r.getTarget(0).name for r in labels], [text])
        self.assertEqual(box.name, text.replace("\n", " "), "the box is named by its label")


if __name__ == "__main__":
    harness.main()
