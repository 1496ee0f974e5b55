"""Saves of the native program's records.dat that stall or run out of room. Two copies in one
data folder, each with a game won: one is stopped (SIGSTOP) after it has read records.dat and
written its new table, before it puts it in place, for longer than the other waits for it; the
other closes and saves; then the first goes on. Both times are kept, each once, in every round,
with either copy stopped. And a game won on a file system with no free block left keeps its
time: records.dat is written in place. Every check is of records.dat's exact bytes."""

import os
import subprocess
import time

import harness
from harness import native, records, screen, stops

ROUNDS = 4
# How long the stopped copy stays stopped after the other copy has closed: past the five
# seconds a save waits for another.
STOPPED_SECONDS = 6


class Winning:
    """Games won under a window manager, which gives each dialog the keyboard."""

    WINDOW_MANAGER = True

    def win(self, game, name):
        harness.wait_until(lambda: screen.x_focus() == game.window or screen.activate(game.window),
                           "the focus on a game")
        game.refresh_origin()
        self.solve(game, *self.new_game(game))
        self.enter_name_given_the_focus(game, name)

    def close(self, game):
        harness.wait_until(lambda: screen.x_focus() == game.window or screen.activate(game.window),
                           "the focus on a game")
        self.keys(game, "Escape")


class StoppedSaveTest(Winning, native.TestCase):

    def test_a_copy_stopped_between_its_read_and_its_replace_loses_no_time(self):
        for run in range(ROUNDS):
            stopped_first = run % 2 == 0
            with self.subTest(run=run, stopped=("first", "second")[run % 2]):
                table = records.tagged_table("Before")
                first = self.start_game(records=records.file_of(table))
                second = self.start_game(data_home=first.data_home)
                self.win(first, "Anna")
                self.win(second, "Bert")
                held, other = (first, second) if stopped_first else (second, first)
                # Stopped as it hands its new file to the disk: it has read records.dat and
                # written its table, from which the other copy's time is missing.
                stop = stops.StopAt(self, held.process.pid, "fsync")
                self.close(held)
                stop.wait()
                # A whole table's bytes, each 0A of a time standing as 0D 0A, as written.
                with open(os.path.join(first.folder, "records.dat.tmp"), "rb") as f:
                    written = f.read()
                self.assertEqual(records.encode(records.decode(written)), written,
                                 "the stopped copy's new table")
                started = time.monotonic()
                self.close(other)
                self.assertEqual(other.wait_exit(), 0)
                waited = time.monotonic() - started
                self.assertGreater(waited, 4.5, "the other copy waited for the stopped one")
                time.sleep(max(0, STOPPED_SECONDS - waited))
                stop.resume()
                self.assertEqual(held.wait_exit(), 0)
                names = records.names_in(first.records())
                self.assertEqual((names.count(b"Anna"), names.count(b"Bert")), (1, 1),
                                 "records.dat holds %r" % names)
                self.assertEqual(names[2:], [name for name, _ in table[:8]])
                self.assertEqual(sorted(os.listdir(first.folder)), ["records.dat"])
                self.doCleanups()


class OnAFileSystemOfItsOwn(native.Game):
    """A copy whose data folder is a 64 KiB tmpfs in a mount namespace of its own, so nobody
    else sees it: a process holds the namespace (and the test reaches the tmpfs through it,
    /proc/PID/root) and the game starts in it (nsenter, which keeps the game's process id)."""

    def __init__(self, test):
        super().__init__()
        os.makedirs(self.folder)
        self.holder = subprocess.Popen(
            ["unshare", "-m", "--propagation", "private", "sh", "-c",
             'mount -t tmpfs -o size=64k,mode=0755 zelvo-full "$1" && echo mounted && '
             "exec sleep 1000000", "sh", self.folder],
            stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
        test.addCleanup(lambda: (self.holder.kill(), self.holder.wait(), self.holder.stdout.close()))
        test.assertEqual(self.holder.stdout.readline(), b"mounted\n")
        self.seen = "/proc/%d/root%s" % (self.holder.pid, self.folder)

    def command(self):
        return ["nsenter", "-t", str(self.holder.pid), "-m", native.EXE]

    def records(self):
        with open(os.path.join(self.seen, "records.dat"), "rb") as f:
            return f.read()

    def fill(self):
        """Fills the file system to its last block."""
        for name, size in (("filler", 4096), ("crumbs", 1)):
            with open(os.path.join(self.seen, name), "wb", buffering=0) as f:
                try:
                    while True:
                        f.write(b"\0" * size)
                except OSError:
                    pass


class FullDiskTest(Winning, native.TestCase):

    def setUp(self):
        super().setUp()
        if os.geteuid() != 0:
            self.skipTest("mounting a file system needs root")

    def won_on_a_full_disk(self, table):
        """A game won and closed on a full file system holding `table` (or no records.dat);
        returns the game, ended, and what the file system holds."""
        game = OnAFileSystemOfItsOwn(self)
        self.addCleanup(game.stop)
        if table:
            with open(os.path.join(game.seen, "records.dat"), "wb") as f:
                f.write(records.file_of(table))
        game.start()
        game.fill()
        self.assertEqual(os.statvfs(game.seen).f_bavail, 0)
        self.win(game, "Anna")
        self.close(game)
        self.assertEqual(game.wait_exit(), 0)
        return game, sorted(os.listdir(game.seen))

    def test_a_won_game_keeps_its_time_on_a_full_disk(self):
        table = records.tagged_table("Before")
        game, listing = self.won_on_a_full_disk(table)
        self.assertEqual(listing, ["crumbs", "filler", "records.dat"])
        self.assertEqual(records.names_in(game.records()), [b"Anna"] + [name for name, _ in table[:9]])

    def test_a_disk_too_full_to_make_records_dat_leaves_none(self):
        _game, listing = self.won_on_a_full_disk(None)
        self.assertEqual(listing, ["crumbs", "filler"])


if __name__ == "__main__":
    harness.main()
