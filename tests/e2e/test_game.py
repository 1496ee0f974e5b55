"""A whole game played with the real pointer and keyboard: the board read off the screen,
solved by clicking tiles, the Victory and name dialogs, the best-times table, and
records.dat afterwards."""

import harness
from harness import records, windows

BS_TYPEMASK = 0x0F
BS_DEFPUSHBUTTON = 0x01
IDOK = 1
# How long the solved game is held before its solving clicks.
HOLD_SECONDS = 6
# At least as long as the default name, so that its field holds nothing after its NUL.
PLAYER = "Ada Tester"


def lines(text):
    return text.replace("\r\n", "\n").rstrip("\n").split("\n")


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class GameTest(windows.TestCase):

    def test_a_solved_game_enters_the_best_times(self):
        game = self.start_game()
        # A game of some seconds, so that the count shows the timer's pace.
        seed, played, no_seed = self.win(game, hold=HOLD_SECONDS)

        victory = game.wait_dialog("Victory!!!")
        ok = windows.dialog_controls(victory["hwnd"])[IDOK]
        self.assertEqual(ok["text"], "OK")
        self.assertEqual(ok["style"] & BS_TYPEMASK, BS_DEFPUSHBUTTON, "OK is not the default button")
        # The board is gone: the cells the dialog does not cover show the background.
        left, top = game.origin()
        for row in range(4):
            for col in range(4):
                x, y = harness.cell_origin(col, row)
                if not overlaps((left + x, top + y, left + x + 50, top + y + 50), victory["rect"]):
                    self.assertEqual(self.region(game, x, y, 50, 50), self.skin.gap_at(col, row),
                                     "cell (%d, %d) still shows a tile after the solve" % (col, row))
        self.keys(game, "Return")
        game.wait_no_dialog("Victory!!!")

        name_dialog = game.wait_dialog("Top 10 result")
        edit = windows.dialog_controls(name_dialog["hwnd"])[windows.IDC_NAME_EDIT]
        self.assertTrue(edit["focus"], "the name field does not have the focus")
        self.assertEqual(edit["text"], "")
        self.pointer.type(PLAYER)
        harness.wait_until(lambda: windows.dialog_controls(name_dialog["hwnd"])[windows.IDC_NAME_EDIT]["text"] == PLAYER,
                           "the typed name in the name field")
        self.keys(game, "Return")
        game.wait_no_dialog("Top 10 result")
        # Nothing else follows: the main window is the only one shown.
        self.assertEqual(game.visible_titles(), ["Zelvo"])

        self.click(game, *harness.button_centre("results"))
        results = game.wait_dialog("Top Game Scores")
        controls = windows.dialog_controls(results["hwnd"])
        names, times = lines(controls[windows.IDC_RESULT_NAMES]["text"]), lines(controls[windows.IDC_RESULT_TIMES]["text"])
        self.assertEqual(names, [PLAYER] + ["Quorvane"] * 9)
        seconds = int(times[0])
        self.assertEqual(times[1:], [str(1000 * k) for k in range(1, 10)])
        self.assert_time_counted(seconds, played)
        self.keys(game, "Escape")
        game.wait_no_dialog("Top Game Scores")
        self.assertTrue(game.running(), "Esc on the dialog closed the game too")

        self.assertEqual(self.close_game(game), 0)
        self.assert_best_times_saved(game, PLAYER, seconds)

        self.assertIsNotNone(seed, no_seed)

    def test_the_second_name_of_a_run_is_typed_over_the_first(self):
        game = self.start_game()
        names = ["Anna Maria Lopez", "Bob Tester"]
        for k, name in enumerate(names):
            self.win(game)
            game.wait_dialog("Victory!!!")
            self.keys(game, "Return")
            game.wait_no_dialog("Victory!!!")
            dialog = game.wait_dialog("Top 10 result")
            edit = windows.dialog_controls(dialog["hwnd"])[windows.IDC_NAME_EDIT]
            self.assertTrue(edit["focus"], "the name field does not have the focus")
            self.assertEqual(edit["text"], names[k - 1] if k else "", "the name field is not filled with the last name")
            # Typed at once, with nothing clicked first: the remembered name is replaced.
            self.pointer.type(name)
            harness.wait_until(lambda: windows.dialog_controls(dialog["hwnd"])[windows.IDC_NAME_EDIT]["text"] == name,
                               "%r alone in the name field" % name)
            self.keys(game, "Return")
            game.wait_no_dialog("Top 10 result")

        self.assertEqual(self.close_game(game), 0)
        with open(game.records_path, "rb") as f:
            table = records.table_of(records.decode(f.read()))
        shown = sorted(name.decode() for _, name, _ in table)
        self.assertEqual(shown, sorted(names + ["Quorvane"] * 8), "the names records.dat holds")
        self.assertEqual([s for _, _, s in table], sorted(s for _, _, s in table), "the times are not in order")


if __name__ == "__main__":
    harness.main()
