"""records.dat in trouble, with the real program: a read-only file or folder, a folder in
its place, damaged or empty content, a folder so deep that its path is as long as Windows
allows, folders named in Cyrillic and Chinese, another program holding the file, two copies
of the game, and killed processes. In each the game runs normally, and afterwards
records.dat is either untouched or exactly the image the game should have written, with no
temporary file left beside it."""

import os
import shutil
import signal
import subprocess
import tempfile
import random

import harness
from harness import file_events, places, records, windows

ROUNDS = 20
# The longest path Windows allows for a file: 259 UTF-16 units and the NUL.
LONGEST_PATH = 259


def custom_table(tag, first_time):
    """A table unlike the defaults; its times include bytes 0x0A, stored as 0D 0A."""
    table = [("%s %d" % (tag, k + 1)).encode() for k in range(records.COUNT)]
    return [(name, first_time + 256 * k) for k, name in enumerate(table)]


def file_of(table):
    return records.encode(records.image_of(table))


def lines(text):
    return text.replace("\r\n", "\n").rstrip("\n").split("\n")


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


class ScoreFaultTest(windows.TestCase):

    def shown_table(self, game):
        """The names and times the Results dialog lists, read and closed again."""
        self.click(game, *harness.button_centre("results"))
        dialog = game.wait_dialog("Top Game Scores")
        controls = windows.dialog_controls(dialog["hwnd"])
        self.keys(game, "Escape")
        game.wait_no_dialog("Top Game Scores")
        return lines(controls[windows.IDC_RESULT_NAMES]["text"]), lines(controls[windows.IDC_RESULT_TIMES]["text"])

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
        # Wine shows a file without Unix write permission as read-only, and the game neither
        # replaces nor writes a read-only file (test_saves.py checks its bytes and mode).
        data = file_of(custom_table("Reader", 266))
        game = windows.Game(records=data)
        self.addCleanup(game.stop)
        os.chmod(game.records_path, 0o444)
        game.start()
        self.assert_runs_normally(game, records.decode(data))
        self.assert_untouched_or(game, data, data)

    def test_a_read_only_folder(self):
        cases = {"with no records.dat": None, "with a records.dat": file_of(custom_table("Folder", 10))}
        for case, data in cases.items():
            with self.subTest(case=case):
                game = windows.Game(records=data)
                self.addCleanup(game.stop)
                os.chmod(game.folder, 0o555)
                game.start()
                image = records.decode(data or b"")
                self.assert_runs_normally(game, image)
                os.chmod(game.folder, 0o755)
                self.assert_untouched_or(game, data, records.encode(image))

    def test_a_folder_named_records_dat(self):
        game = windows.Game()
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

    def test_two_copies_without_new_times_keep_the_file_as_the_other_left_it(self):
        # Each save writes the table it finds in the file just then, with the run's own new
        # times (none here) put in: whichever copy exits last, the file keeps the other's table.
        for last in ("first", "second"):
            with self.subTest(exiting_last=last):
                first_table, second_table = custom_table("First", 300), custom_table("Second", 500)
                first = self.start_game(records=file_of(first_table))
                # The second copy, in the same folder, finds another table in the file.
                with open(first.records_path, "wb") as f:
                    f.write(file_of(second_table))
                second = windows.Game(folder=first.folder)
                self.addCleanup(second.stop)
                second.start()
                self.assertNotEqual(first.hwnd, second.hwnd)

                order = [second, first] if last == "first" else [first, second]
                for copy in order:
                    copy.post_close()
                    self.assertEqual(copy.wait_exit(), 0)
                with open(first.records_path, "rb") as f:
                    self.assertEqual(f.read(), file_of(second_table))
                self.assertEqual(first.stray_files(), [])

    def test_killed_while_idle_keeps_the_previous_file(self):
        data = file_of(custom_table("Survivor", 1290))
        game = self.start_game(records=data)
        game.kill()
        with open(game.records_path, "rb") as f:
            self.assertEqual(f.read(), data)
        self.assertEqual(game.stray_files(), [])

        again = windows.Game(folder=game.folder)
        self.addCleanup(again.stop)
        again.start()
        self.assert_runs_normally(again, records.decode(data))
        self.assert_untouched_or(again, data, data)


    # --- where the game lives -----------------------------------------------------------

    def folder_of_its_own(self, *names):
        """A new folder under the system's temporary folder, `names` deep, removed after."""
        base = tempfile.mkdtemp(prefix="zelvo-e2e-")
        self.addCleanup(shutil.rmtree, base, True)
        folder = os.path.join(base, *names)
        os.makedirs(folder, exist_ok=True)
        return folder

    def assert_kept_wherever_it_lives(self, folder, tag):
        """A table placed there, with bytes after it that the next save cuts away, is shown by
        Results and saved back as exactly the table's file."""
        table = file_of(custom_table(tag, 266))
        game = windows.Game(folder=folder, records=table + b"left over")
        self.addCleanup(game.stop)
        game.start()
        self.assert_runs_normally(game, records.decode(table))
        self.assertEqual(read_file(game.records_path), table)
        self.assertEqual(game.stray_files(), [])

    def test_a_folder_at_the_longest_path(self):
        folder = windows.folder_at(self.folder_of_its_own(), LONGEST_PATH)
        self.assert_kept_wherever_it_lives(folder, "Deep")

    def test_folders_named_outside_the_ansi_code_page(self):
        for script, names in (("Cyrillic", ("\u042f\u0440\u043e\u0441\u043b\u0430\u0432\u0430", "\u0418\u0433\u0440\u044b")),
                              ("Chinese", ("\u6e38\u620f", "\u62fc\u56fe"))):
            with self.subTest(script=script):
                self.assert_kept_wherever_it_lives(self.folder_of_its_own(*names), script)

    # --- another program holds records.dat -----------------------------------------------

    def hold(self, path):
        """Another Windows program in the prefix holding `path` open with no sharing at all;
        returns a function that lets go and waits for that program to end."""
        mark = os.path.join(self.folder_of_its_own(), "holding")
        holder = subprocess.Popen([places.WINE_RUN, places.PROBE, "hold", windows.windows_path(path),
                                   windows.windows_path(mark)], stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def let_go():
            if os.path.exists(mark):
                os.remove(mark)
            holder.wait(harness.TIMEOUT)

        self.addCleanup(let_go)
        harness.wait_until(lambda: os.path.exists(mark) or holder.poll() is not None, "the file to be held")
        self.assertTrue(os.path.exists(mark), "the holder could not open %s" % path)
        return let_go

    def test_a_file_another_program_holds_is_never_written(self):
        for held_until in ("the game's exit", "after the game started"):
            with self.subTest(held_until=held_until):
                data = file_of(custom_table("Held", 266))
                game = windows.Game(records=data)
                self.addCleanup(game.stop)
                let_go = self.hold(game.records_path)
                game.start()
                # The table could not be read: the defaults show, and must not replace it.
                names, times = self.shown_table(game)
                self.assertEqual(times, [str(1000 * (k + 1)) for k in range(records.COUNT)])
                if held_until != "the game's exit":
                    let_go()
                self.assertEqual(self.close_game(game), 0)
                let_go()
                self.assertEqual(read_file(game.records_path), data)
                self.assertEqual(game.stray_files(), [])

    # --- saves cut short, and saves at the same moment -------------------------------------

    def test_saves_killed_once_their_temporary_file_appears(self):
        data = file_of(custom_table("Killed", 266))
        folder = self.folder_of_its_own()
        with open(os.path.join(folder, "records.dat"), "wb") as f:
            f.write(data)
        creations = file_events.FileEvents(folder, file_events.CREATIONS)
        self.addCleanup(creations.close)
        cut_short = 0
        for round_ in range(ROUNDS):
            with self.subTest(round=round_):
                game = windows.Game(folder=folder)
                self.addCleanup(game.stop)
                game.start()
                creations.drain()
                self.keys(game, "Escape")
                temp = creations.wait_for(lambda name, _: name.endswith(".tmp"), harness.TIMEOUT)
                self.assertIsNotNone(temp, "no temporary file appeared")
                if game.running():
                    os.kill(game.process.pid, signal.SIGKILL)
                game.process.wait(harness.TIMEOUT)
                strays = game.stray_files()
                cut_short += bool(strays)
                self.assertLessEqual(len(strays), 1, "stray files: %r" % strays)
                # Killed before or after the replace, records.dat is the whole table.
                self.assertEqual(read_file(game.records_path), data)
        print("\n%d of %d saves were killed before their replace" % (cut_short, ROUNDS))

        game = self.start_game(folder=folder)
        self.assert_runs_normally(game, records.decode(data))
        self.assertEqual(read_file(game.records_path), data)
        self.assertEqual(game.stray_files(), [])

    def test_two_copies_closed_at_the_same_moment(self):
        # Tables of different lengths on disk, so that two saves mixed would show.
        first_file, second_file = file_of(custom_table("First", 300)), file_of(custom_table("Second", 10))
        self.assertNotEqual(len(first_file), len(second_file))
        folder = self.folder_of_its_own()
        path = os.path.join(folder, "records.dat")
        for round_ in range(ROUNDS):
            with self.subTest(round=round_):
                with open(path, "wb") as f:
                    f.write(first_file)
                first = self.start_game(folder=folder)
                with open(path, "wb") as f:
                    f.write(second_file)
                second = self.start_game(folder=folder)
                windows.probe("post", "%s,%s" % (first.hwnd, second.hwnd), windows.WM_CLOSE)
                self.assertEqual(first.wait_exit(), 0)
                self.assertEqual(second.wait_exit(), 0)
                self.assertIn(read_file(path), (first_file, second_file))
                self.assertEqual(first.stray_files(), [])


if __name__ == "__main__":
    harness.main()
