"""Saves of the native program's records.dat that meet the worst of luck: two copies in one data
folder, each with a game won, saving at once as their display goes away (one of them slowed
just before it puts its new table in place); a records.dat that is a link to a file elsewhere;
a FIFO at records.dat's place, at start-up and put there while the game runs; and a data folder
2,000 bytes deep. Every check is of records.dat's exact bytes."""

import os
import stat
import subprocess
import tempfile

import harness
from harness import native, records, screen, xdisplay

RUNS = 10
SLOWED_RUNS = 4
# strace holds a copy's every rename this long before the system carries it out: that copy
# has read records.dat and written its new table, and is about to put it in place.
DELAY_MICROSECONDS = 500000
SLOWED = "inject=rename,renameat,renameat2:delay_enter=%d" % DELAY_MICROSECONDS
# Bytes after the table, which every save cuts away: a save that landed shows.
LEFT_OVER = b"left over by an older program"
DEEP_FOLDER_BYTES = 2000


class Winning:
    """Games won under a window manager, which gives each dialog the keyboard."""

    def win(self, game, name):
        """A game won with the real pointer and the name entered in the name dialog."""
        self.solve(game, *self.new_game(game))
        self.enter_name_given_the_focus(game, name)


class SavesAtOnceTest(Winning, native.TestCase):
    """Each run on a fresh screen with a window manager, ended under the games as a logout does."""

    def on_a_screen_of_its_own(self):
        own = screen.Screen(True).start()
        self.addCleanup(own.stop)
        self.display = xdisplay.Display()
        self.addCleanup(self.display.close)
        self.pointer = harness.Pointer(self.display)
        return own

    def two_copies_won_and_logged_out(self, slowed=None):
        """Two copies in one data folder, a game won in each (Anna, then Bert), and the display
        ended under both; `slowed` (0 or 1) names the copy whose renames strace holds back.
        Returns records.dat as they left it."""
        own = self.on_a_screen_of_its_own()
        table = records.tagged_table("Before")
        first = self.start_game(records=records.file_of(table))
        second = self.start_game(data_home=first.data_home)
        games = (first, second)
        for game, name in zip(games, ("Anna", "Bert")):
            harness.wait_until(lambda: screen.x_focus() == game.window or screen.activate(game.window),
                              "the focus on a game")
            game.refresh_origin()
            self.win(game, name)
        tracers = []
        if slowed is not None:
            # Both copies traced, so both pay the tracing's cost; only one is held back.
            for k, game in enumerate(games):
                tracer = subprocess.Popen(["strace", "-q", "-f", "-o", "/dev/null", "-e",
                                           SLOWED if k == slowed else "trace=rename",
                                           "-p", str(game.process.pid)],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                self.addCleanup(lambda t=tracer: t.poll() is None and (t.kill(), t.wait()))
                harness.wait_until(lambda: harness.traced(game.process.pid), "strace to attach")
                tracers.append(tracer)
        # The test's own connection goes first: Xlib ends a process whose server goes away.
        self.display.close()
        own.stop_server()
        for game in games:
            game.wait_exit()
        for tracer in tracers:
            tracer.wait(harness.TIMEOUT)
        left = first.records()
        self.assertEqual(sorted(os.listdir(first.folder)), ["records.dat"])
        return left, table

    def assert_both_kept(self, left, table):
        names = records.names_in(left)
        self.assertEqual((names.count(b"Anna"), names.count(b"Bert")), (1, 1),
                         "records.dat holds %r" % names)
        self.assertEqual(names[2:], [name for name, _ in table[:8]])

    def test_two_copies_saving_as_the_display_goes_keep_both_times(self):
        for run in range(RUNS):
            with self.subTest(run=run):
                self.assert_both_kept(*self.two_copies_won_and_logged_out())
                self.doCleanups()

    def test_a_copy_slowed_before_its_replace_keeps_the_other_copys_time(self):
        for run in range(SLOWED_RUNS):
            with self.subTest(run=run, slowed=("first", "second")[run % 2]):
                self.assert_both_kept(*self.two_copies_won_and_logged_out(slowed=run % 2))
                self.doCleanups()


class OddFilesTest(Winning, native.TestCase):

    WINDOW_MANAGER = True

    def test_a_linked_records_dat_is_updated_through_its_link_and_the_link_stays(self):
        table = records.file_of(records.tagged_table("Linked"))
        for how in ("relative", "full"):
            with self.subTest(link=how):
                game = native.Game()
                self.addCleanup(game.stop)
                synced = os.path.join(game.home, "synced")
                os.makedirs(synced)
                os.makedirs(game.folder)
                target = os.path.join(synced, "records.dat")
                with open(target, "wb") as f:
                    f.write(table + LEFT_OVER)
                os.chmod(target, 0o600)
                leads_to = os.path.relpath(target, game.folder) if how == "relative" else target
                os.symlink(leads_to, game.records_path)
                game.start()
                self.wait_idle_picture(game)
                self.keys(game, "Escape")
                self.assertEqual(game.wait_exit(), 0)
                self.assertTrue(os.path.islink(game.records_path), "the link became a file")
                self.assertEqual(os.readlink(game.records_path), leads_to)
                with open(target, "rb") as f:
                    self.assertEqual(f.read(), table)
                self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o600)
                self.assertEqual(sorted(os.listdir(synced)), ["records.dat"])
                self.assertEqual(sorted(os.listdir(game.folder)), ["records.dat"])

    def test_a_fifo_at_records_dats_place_never_blocks_start_up_or_exit(self):
        for when in ("at start-up", "put there while the game runs"):
            with self.subTest(when=when):
                game = native.Game(records=records.file_of(records.tagged_table("Kept")))
                self.addCleanup(game.stop)
                if when == "at start-up":
                    os.remove(game.records_path)
                    os.mkfifo(game.records_path, 0o600)
                game.start()  # bounded: fails unless the window appears
                self.wait_idle_picture(game)
                if when != "at start-up":
                    os.remove(game.records_path)
                    os.mkfifo(game.records_path, 0o600)
                self.keys(game, "Escape")
                self.assertEqual(game.wait_exit(), 0)
                self.assertTrue(stat.S_ISFIFO(os.lstat(game.records_path).st_mode))
                self.assertEqual(sorted(os.listdir(game.folder)), ["records.dat"])

    def test_a_data_folder_2000_bytes_deep_keeps_a_won_time(self):
        base = tempfile.mkdtemp(prefix="zelvo-deep-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", base]))
        deep = base
        while len(deep) < DEEP_FOLDER_BYTES:
            deep = os.path.join(deep, "d" * min(200, DEEP_FOLDER_BYTES - len(deep) - 1))
        self.assertEqual(len(deep), DEEP_FOLDER_BYTES)
        game = native.Game(records=records.DEFAULT_FILE, data_home=deep)
        self.addCleanup(game.stop)
        before = os.stat(game.records_path).st_ino
        game.start()
        harness.wait_until(lambda: screen.x_focus() == game.window, "the keyboard focus on the game")
        self.win(game, "Deep")
        harness.wait_until(lambda: screen.x_focus() == game.window, "the keyboard focus back on the game")
        self.pointer.key("Escape")
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(records.names_in(game.records())[:2], [b"Deep", records.DEFAULT_NAME])
        # Put in place whole, as a new file, not written over the old one.
        self.assertNotEqual(os.stat(game.records_path).st_ino, before)
        self.assertEqual(sorted(os.listdir(game.folder)), ["records.dat"])


if __name__ == "__main__":
    harness.main()
