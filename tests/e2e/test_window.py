"""The game's window as it opens and closes, and records.dat as it leaves it behind."""

import os
import subprocess

import harness
import records

WS_POPUP = 0x80000000
WS_CAPTION = 0x00C00000
WS_THICKFRAME = 0x00040000
MWM_HINTS_DECORATIONS = 0x2


def motif_decorations(x_window):
    """The decorations the window asks the window manager for (_MOTIF_WM_HINTS), or None
    when it sets no such hint."""
    out = subprocess.run(["xprop", "-id", str(x_window), "_MOTIF_WM_HINTS"], capture_output=True,
                         check=True, timeout=harness.TIMEOUT).stdout.decode()
    if "=" not in out:
        return None
    flags, _functions, decorations = [int(v, 0) for v in out.split("=", 1)[1].split(",")[:3]]
    return decorations if flags & MWM_HINTS_DECORATIONS else None


class WindowTest(harness.GameTestCase):

    def test_opens_one_undecorated_window_centred_on_the_screen(self):
        game = self.start_game()
        width, height = harness.WINDOW_SIZE
        left = (self.display.width - width) // 2
        top = (self.display.height - height) // 2
        self.assertEqual((self.display.width, self.display.height), (1024, 768),
                         "the tests expect a 1024 x 768 screen")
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

        self.assertEqual(game.x_geometry(), (left, top, width, height))
        self.assertEqual(motif_decorations(game.x_window()), 0, "the X window asks for decorations")

        # Before any game the window is the skin: the background and the five buttons, none
        # lit with the pointer off them.
        self.hover(game, *harness.FREE_SPOT)
        expected = self.skin.background.copy()
        for name, ((bx, by, _, _), _) in harness.BUTTONS.items():
            normal, _ = self.skin.buttons[name]
            expected.paste(normal, (bx, by))
        harness.wait_until(lambda: self.client_image(game) == expected,
                           "the window to show the background with the five buttons")

    def test_closing_exits_cleanly_and_saves_the_defaults(self):
        ways = {
            "Alt+F4": lambda game: self.keys(game, "alt+F4"),
            "WM_CLOSE": lambda game: game.post_close(),
            "Esc": lambda game: self.keys(game, "Escape"),
            "the Close button": lambda game: self.click(game, *harness.button_centre("close")),
        }
        for way, close in ways.items():
            with self.subTest(way=way):
                game = self.start_game()
                self.assertFalse(os.path.exists(game.records_path))
                close(game)
                self.assertEqual(game.wait_exit(), 0, "exit code")
                with open(game.records_path, "rb") as f:
                    saved = f.read()
                self.assertEqual(len(saved), 360)
                self.assertEqual(saved, records.DEFAULT_FILE)
                self.assertEqual(game.stray_files(), [])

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
        controls = harness.dialog_controls(dialog["hwnd"])
        shown_times = controls[harness.IDC_RESULT_TIMES]["text"].replace("\r\n", "\n").split("\n")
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
