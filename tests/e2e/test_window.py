"""The game's window as Windows holds it, and records.dat as the game leaves it behind: the
window's class, caption, rectangles and style; Alt+F4 and WM_CLOSE ending it as Esc does;
Minimise minimising it on a bare screen; a table holding line-end pairs shown in the Results
dialog and written back byte for byte. (What X and the screen show of the window and the
board, Esc and the Close button, are tested for both programs in tests/shared.)"""


import harness
from harness import records, windows

WS_POPUP = 0x80000000
WS_CAPTION = 0x00C00000
WS_THICKFRAME = 0x00040000


class WindowTest(windows.TestCase):

    def test_opens_one_undecorated_window_centred_on_the_screen(self):
        game = self.start_game()
        width, height = harness.WINDOW_SIZE
        left = (self.display.width - width) // 2
        top = (self.display.height - height) // 2
        self.assertEqual((left, top), (402, 254))

        shown = [w for w in game.windows() if w["visible"]]
        self.assertEqual(len(shown), 1, "visible windows of the game: %r" % shown)
        window = shown[0]
        self.assertEqual((window["class"], window["title"]), ("MYZelvo", "Zelvo"))
        self.assertEqual(window["rect"], [left, top, left + width, top + height])
        self.assertEqual(window["client"], window["rect"], "the whole window is client area")
        style = window["style"] & 0xFFFFFFFF
        self.assertTrue(style & WS_POPUP, "style %#x has no WS_POPUP" % style)
        self.assertFalse(style & (WS_CAPTION | WS_THICKFRAME), "style %#x has a frame" % style)

    def test_closing_exits_cleanly_and_saves_the_defaults(self):
        ways = {
            "Alt+F4": lambda game: self.keys(game, "alt+F4"),
            "WM_CLOSE": lambda game: game.post_close(),
        }
        self.assert_each_way_of_closing_saves_the_defaults(ways)

    def test_the_minimise_button_minimises_the_window(self):
        game = self.start_game()
        self.click(game, *harness.button_centre("minimise"))
        # With no window manager on the screen the X window stays where it was (no one acts
        # on Wine's request to iconify it); the window itself is minimised.
        harness.wait_until(lambda: game.main_window()["iconic"], "the window to be minimised")
        self.assertTrue(game.running())
        game.post_close()
        self.assertEqual(game.wait_exit(), 0)

    def test_a_file_with_line_end_pairs_comes_back_byte_for_byte(self):
        # A time of 266 is 0A 01 00 00 in the image and 0D 0A 01 00 00 in the file; a name
        # may hold a line end too, and the bytes after a name's NUL are kept as they are.
        table = records.default_table()
        table[0] = (b"Line\nbreak", 266)
        table[1] = (b"Tail\x00" + b"\x0a\x0d\x7f" * 9, 2570)  # 2570 = 0A 0A 00 00
        table[9] = (b"x" * 31, 0x0A0A0A0A)
        data = records.encode(records.image_of(table))
        self.assertIn(b"\r\n\x01\x00\x00", data)
        game = self.start_game(records=data)

        self.click(game, *harness.button_centre("results"))
        dialog = game.wait_dialog("Top Game Scores")
        controls = windows.dialog_controls(dialog["hwnd"])
        shown_times = controls[windows.IDC_RESULT_TIMES]["text"].replace("\r\n", "\n").split("\n")
        self.assertEqual(shown_times[:3], ["266", "2570", "3000"])
        self.assertEqual(shown_times[9], str(0x0A0A0A0A))
        self.keys(game, "Escape")
        game.wait_no_dialog("Top Game Scores")

        self.assertEqual(self.close_game(game), 0)
        with open(game.records_path, "rb") as f:
            self.assertEqual(f.read(), data)
        self.assertEqual(game.stray_files(), [])


if __name__ == "__main__":
    harness.main()
