"""records.dat in trouble, with the real program: a read-only file or folder, a folder in
its place, damaged or empty content, two copies of the game, and a killed process. In each
the game runs normally, and afterwards records.dat is either untouched or exactly the
image the game should have written, with no temporary file left beside it."""

import os
import random

import harness
import records

IDC_RESULT_NAMES, IDC_RESULT_TIMES = 1001, 1002


def custom_table(tag, first_time):
    """A table unlike the defaults; its times include bytes 0x0A, stored as 0D 0A."""
    table = [("%s %d" % (tag, k + 1)).encode() for k in range(records.COUNT)]
    return [(name, first_time + 256 * k) for k, name in enumerate(table)]


def file_of(table):
    return records.encode(records.image_of(table))


def lines(text):
    return text.replace("\r\n", "\n").rstrip("\n").split("\n")


class ScoreFaultTest(harness.GameTestCase):

    def shown_table(self, game):
        """The names and times the Results dialog lists, read and closed again."""
        self.click(game, *harness.button_centre("results"))
        dialog = game.wait_dialog("Top Game Scores")
        controls = harness.dialog_controls(dialog["hwnd"])
        self.keys(game, "Escape")
        game.wait_no_dialog("Top Game Scores")
        return lines(controls[IDC_RESULT_NAMES]["text"]), lines(controls[IDC_RESULT_TIMES]["text"])

    def assert_runs_normally(self, game, image):
        """The game shows the table of `image` (times always, names when they are plain
        text), starts a game, and exits with code 0 on Esc."""
        rows = records.table_of(image)
        names, times = self.shown_table(game)
        self.assertEqual(times, [str(seconds) for _, _, seconds in rows])
        if all(0x20 <= b < 0x7F for _, name, _ in rows for b in name):
            self.assertEqual(names, [name.decode() for _, name, _ in rows])
        board = self.new_game(game)[2]
        self.assertEqual(sorted(board), list(range(16)))
        self.assertEqual(self.close_game(game), 0)

    def assert_untouched_or(self, game, before, expected):
        """records.dat is as it was (`before`: its bytes, or None when there was none) or
        exactly `expected`; nothing else is left in the folder."""
        path = game.records_path
        now = None
        if os.path.isfile(path):
            with open(path, "rb") as f:
                now = f.read()
        self.assertIn(now, (before, expected),
                      "records.dat is neither as it was nor the expected image: %r" % (now,))
        self.assertEqual(game.stray_files(), [])

    def test_a_read_only_file(self):
        # Wine shows a file without Unix write permission as read-only. Windows refuses to
        # replace a read-only file, which leaves it untouched; Wine lets the replacement
        # through (a writable file with the same bytes then). Either is fine for the player.
        data = file_of(custom_table("Reader", 266))
        game = harness.Game(records=data)
        self.addCleanup(game.stop)
        os.chmod(game.records_path, 0o444)
        game.start()
        self.assert_runs_normally(game, records.decode(data))
        self.assert_untouched_or(game, data, data)

    def test_a_read_only_folder(self):
        cases = {"with no records.dat": None, "with a records.dat": file_of(custom_table("Folder", 10))}
        for case, data in cases.items():
            with self.subTest(case=case):
                game = harness.Game(records=data)
                self.addCleanup(game.stop)
                os.chmod(game.folder, 0o555)
                game.start()
                image = records.decode(data or b"")
                self.assert_runs_normally(game, image)
                os.chmod(game.folder, 0o755)
                self.assert_untouched_or(game, data, records.encode(image))

    def test_a_folder_named_records_dat(self):
        game = harness.Game()
        self.addCleanup(game.stop)
        os.mkdir(game.records_path)
        with open(os.path.join(game.records_path, "inside"), "wb") as f:
            f.write(b"kept")
        game.start()
        self.assert_runs_normally(game, records.image_of(records.default_table()))
        self.assertTrue(os.path.isdir(game.records_path), "the folder records.dat was replaced")
        self.assertEqual(os.listdir(game.records_path), ["inside"])
        with open(os.path.join(game.records_path, "inside"), "rb") as f:
            self.assertEqual(f.read(), b"kept")
        self.assertEqual(game.stray_files(), [])

    def test_damaged_or_empty_content(self):
        rng = random.Random(20261231)
        cases = {
            "random bytes, more than a table": bytes(rng.randrange(256) for _ in range(1000)),
            "random bytes, a third of a table": bytes(rng.randrange(256) for _ in range(120)),
            "zero length": b"",
            "a lone 0D at the end": file_of(records.default_table())[:359] + b"\r",
        }
        for case, data in cases.items():
            with self.subTest(case=case):
                game = self.start_game(records=data)
                image = records.decode(data)
                self.assert_runs_normally(game, image)
                self.assert_untouched_or(game, data, records.encode(image))

    def test_two_copies_the_one_exiting_last_decides(self):
        for last in ("first", "second"):
            with self.subTest(exiting_last=last):
                first_table, second_table = custom_table("First", 300), custom_table("Second", 500)
                first = self.start_game(records=file_of(first_table))
                # The second copy, in the same folder, finds another table in the file.
                with open(first.records_path, "wb") as f:
                    f.write(file_of(second_table))
                second = harness.Game(folder=first.folder)
                self.addCleanup(second.stop)
                second.start()
                self.assertNotEqual(first.hwnd, second.hwnd)

                order = [second, first] if last == "first" else [first, second]
                for copy in order:
                    copy.post_close()
                    self.assertEqual(copy.wait_exit(), 0)
                with open(first.records_path, "rb") as f:
                    self.assertEqual(f.read(), file_of(first_table if last == "first" else second_table))
                self.assertEqual(first.stray_files(), [])

    def test_killed_while_idle_keeps_the_previous_file(self):
        data = file_of(custom_table("Survivor", 1290))
        game = self.start_game(records=data)
        game.kill()
        with open(game.records_path, "rb") as f:
            self.assertEqual(f.read(), data)
        self.assertEqual(game.stray_files(), [])

        again = harness.Game(folder=game.folder)
        self.addCleanup(again.stop)
        again.start()
        self.assert_runs_normally(again, records.decode(data))
        self.assert_untouched_or(again, data, data)


if __name__ == "__main__":
    harness.main()
