"""Saves of records.dat that meet the worst of luck, with the real program: saves killed just
after they open records.dat where it is written in place, two copies of the game in one folder
that each add a time, a link planted where the temporary file goes, and a records.dat with the
read-only attribute. Every check is of records.dat's exact bytes."""

import os
import shutil
import signal
import stat
import tempfile

import harness
from harness import file_events, records, windows

ROUNDS = 6
# Bytes after the table, which every save cuts away: a save that landed shows.
LEFT_OVER = b"left over by an older program"
WINNER = "Second Winner"  # longer than every name it is put over, so no field keeps a tail


def custom_table(tag, first_time):
    """A table unlike the defaults; its times include bytes 0x0A, stored as 0D 0A."""
    return [(("%s %d" % (tag, k + 1)).encode(), first_time + 256 * k) for k in range(records.COUNT)]


def file_of(table):
    return records.encode(records.image_of(table))


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


class SaveTest(windows.TestCase):

    def folder_of_its_own(self):
        base = tempfile.mkdtemp(prefix="zelvo-e2e-")
        self.addCleanup(shutil.rmtree, base, True)
        return base

    def folder_at(self, units):
        """A new folder in which records.dat's Windows path is `units` long."""
        return windows.folder_at(self.folder_of_its_own(), units)

    def test_saves_killed_just_after_they_open_records_dat_leave_a_whole_table(self):
        # Where the temporary file cannot be made, records.dat is written in place. A save is
        # killed at its first or second opening of records.dat, or at its first change to it.
        def temp_is_a_folder():
            folder = self.folder_of_its_own()
            os.mkdir(os.path.join(folder, "records.dat.tmp"))
            return folder

        places = {"records.dat.tmp is a folder": temp_is_a_folder,
                  "records.dat's path is 257 units": lambda: self.folder_at(257)}
        kill_points = [("its first opening", file_events.IN_OPEN, 1),
                       ("its second opening", file_events.IN_OPEN, 2),
                       ("its first change", file_events.IN_MODIFY, 1)]
        table = file_of(custom_table("Killed", 266))
        for place, make in places.items():
            folder = make()
            events = file_events.FileEvents(folder, file_events.IN_OPEN | file_events.IN_MODIFY)
            self.addCleanup(events.close)
            killed = 0
            for round_ in range(ROUNDS):
                what, mask, count = kill_points[round_ % len(kill_points)]
                with self.subTest(place=place, round=round_, killed_at=what):
                    with open(os.path.join(folder, "records.dat"), "wb") as f:
                        f.write(table + LEFT_OVER)
                    game = self.start_game(folder=folder)
                    events.drain()
                    seen = []

                    def accept(name, event):
                        if name == "records.dat" and event & mask:
                            seen.append(name)
                        return len(seen) == count

                    self.keys(game, "Escape")
                    if events.wait_for(accept, harness.TIMEOUT) is not None and game.running():
                        os.kill(game.process.pid, signal.SIGKILL)
                        killed += 1
                    game.process.wait(harness.TIMEOUT)
                    left = read_file(game.records_path)
                    self.assertTrue(left.startswith(table), "records.dat is not a whole table: %r" % left)
                    self.assertIn(left, (table, table + LEFT_OVER))
                    self.assertEqual(game.stray_files(), ["records.dat.tmp"] if "folder" in place else [])
            print("\n%s: %d of %d saves were killed" % (place, killed, ROUNDS))

            # The next run reads the table and its save cuts the file back to it.
            game = self.start_game(folder=folder)
            self.assertEqual(self.close_game(game), 0)
            self.assertEqual(read_file(game.records_path), table)

    def test_two_copies_in_one_folder_keep_each_others_new_times(self):
        table = custom_table("First", 3000)
        first = self.start_game(records=file_of(table))
        second = windows.Game(folder=first.folder)
        self.addCleanup(second.stop)
        second.start()

        # The copy started second wins a game and closes first.
        self.win(second)
        self.enter_name(second, WINNER)
        self.assertEqual(self.close_game(second), 0)
        seconds = records.table_of(records.decode(read_file(first.records_path)))[0][2]
        expected = file_of([(WINNER.encode(), seconds)] + table[:9])
        self.assertEqual(read_file(first.records_path), expected)

        # The first copy, which never saw that time, closes last: the time stays.
        self.assertEqual(self.close_game(first), 0)
        self.assertEqual(read_file(first.records_path), expected)
        self.assertEqual(first.stray_files(), [])

    def test_a_link_at_the_temporary_files_place_is_removed_not_written_through(self):
        table = file_of(custom_table("Linked", 266))
        for target in ("a file elsewhere", "a path where nothing is"):
            with self.subTest(target=target):
                elsewhere = os.path.join(self.folder_of_its_own(), "elsewhere.dat")
                if target == "a file elsewhere":
                    with open(elsewhere, "wb") as f:
                        f.write(b"the player's own file")
                game = windows.Game(records=table + LEFT_OVER)
                self.addCleanup(game.stop)
                link = os.path.join(game.folder, "records.dat.tmp")
                os.symlink(elsewhere, link)
                self.addCleanup(lambda: os.path.lexists(link) and os.remove(link))
                game.start()
                self.assertEqual(self.close_game(game), 0)
                self.assertEqual(read_file(game.records_path), table)
                self.assertFalse(os.path.islink(game.records_path), "records.dat became a link")
                # Wine shows a Unix link as the file it leads to, so the game cannot tell it from
                # a stale file of its own: it leaves the link as it is and writes in place.
                self.assertIn(game.stray_files(), ([], ["records.dat.tmp"]))
                if os.path.lexists(link):
                    self.assertEqual(os.readlink(link), elsewhere)
                if target == "a file elsewhere":
                    self.assertEqual(read_file(elsewhere), b"the player's own file")
                else:
                    self.assertFalse(os.path.lexists(elsewhere), "a file was made where the link pointed")

    def test_a_read_only_records_dat_is_neither_replaced_nor_written(self):
        data = file_of(custom_table("Reader", 266)) + LEFT_OVER
        game = windows.Game(records=data)
        self.addCleanup(game.stop)
        os.chmod(game.records_path, 0o444)
        before = os.stat(game.records_path)
        game.start()
        self.assertEqual(self.close_game(game), 0)
        after = os.stat(game.records_path)
        self.assertEqual(read_file(game.records_path), data)
        self.assertEqual((after.st_ino, stat.S_IMODE(after.st_mode)), (before.st_ino, 0o444))
        self.assertEqual(game.stray_files(), [])


if __name__ == "__main__":
    harness.main()
