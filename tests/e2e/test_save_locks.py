"""The Windows program under Wine and the native program sharing one records.dat, as
`scripts/play --windows` has them, each with a game won, saving at the same moment in either
order: the first is held back (strace) just before it puts its new table in place, and the
other closes meanwhile. Both times are kept, each once. And the same with the first stopped
(SIGSTOP) after it has read records.dat and written its new table, for longer than the other
waits for it, and then let go on. Checked by records.dat's bytes.

The native program is the linux build's (ZELVO_NATIVE names another)."""

import os
import signal
import subprocess
import time

import harness
from harness import native, records, screen, stops, windows

# How long strace holds the first save's rename: ample time for the other copy to close and
# reach its own save meanwhile.
DELAY_MICROSECONDS = 2000000
SLOWED = "inject=rename,renameat,renameat2:delay_enter=%d" % DELAY_MICROSECONDS
# How long a copy stays stopped after the other has closed: past the five seconds a save
# waits for another.
STOPPED_SECONDS = 6
STOPPED_ROUNDS = 2  # for each copy stopped
WINDOWS_NAME = "Windows Winner"
NATIVE_NAME = "Native Winner"


def custom_table():
    return [(("Before %d" % (k + 1)).encode(), 3000 + 256 * k) for k in range(records.COUNT)]


def wine_server_of(prefix):
    """The process id of the Wine server of `prefix`, which carries out each Windows program's
    renames."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if not os.path.basename(os.readlink("/proc/%s/exe" % entry)).startswith("wineserver"):
                continue
            with open("/proc/%s/environ" % entry, "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=%s" % prefix).encode() in environment:
            return int(entry)
    return None


class SaveLockTest(windows.TestCase):

    WINDOW_MANAGER = True
    PROGRAMS = windows.TestCase.PROGRAMS + ((native.EXE, "the native program (the linux preset)"),)

    def slow(self, pid):
        tracer = subprocess.Popen(["strace", "-q", "-o", "/dev/null", "-e", SLOWED, "-p", str(pid)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: tracer.poll() is None and (tracer.terminate(), tracer.wait()))
        harness.wait_until(lambda: harness.traced(pid), "strace to attach")
        return tracer

    def both_won(self):
        """A native copy and a Windows copy in one data folder, each with a game won; returns
        them, the folder and the table records.dat held."""
        data_home = harness.temporary_home(self)
        folder = os.path.join(data_home, "zelvo")
        os.makedirs(folder)
        table = custom_table()
        with open(os.path.join(folder, "records.dat"), "wb") as f:
            f.write(records.encode(records.image_of(table)))
        mine = native.Game(data_home=data_home)
        self.addCleanup(mine.stop)
        mine.start()
        harness.wait_until(lambda: screen.x_focus() == mine.window, "the focus on the native game")
        self.win(mine)
        self.enter_name_given_the_focus(mine, NATIVE_NAME)
        theirs = self.start_game(folder=folder)
        self.win(theirs)
        self.enter_name(theirs, WINDOWS_NAME)
        window = theirs.x_window()
        harness.wait_until(lambda: screen.x_focus() == window or screen.activate(window),
                           "the focus on the Windows game")
        return mine, theirs, folder, table

    def assert_both_kept(self, folder, table, theirs):
        with open(os.path.join(folder, "records.dat"), "rb") as f:
            rows = records.table_of(records.decode(f.read()))
        names = [name for _, name, _ in rows]
        self.assertEqual((names.count(NATIVE_NAME.encode()), names.count(WINDOWS_NAME.encode())),
                         (1, 1), "records.dat holds %r" % names)
        self.assertEqual(names[2:], [name for name, _ in table[:8]])
        self.assertEqual(theirs.stray_files(), [])

    def test_a_native_and_a_windows_copy_saving_at_once_keep_both_times(self):
        for first in ("native", "windows"):
            with self.subTest(first_to_save=first):
                mine, theirs, folder, table = self.both_won()
                temp = os.path.join(folder, "records.dat.tmp")
                if first == "native":
                    tracer = self.slow(mine.process.pid)
                    mine.send(signal.SIGTERM)
                    harness.wait_until(lambda: os.path.exists(temp), "the native save under way")
                    self.keys(theirs, "Escape")
                else:
                    tracer = self.slow(wine_server_of(os.environ["WINEPREFIX"]))
                    self.keys(theirs, "Escape")
                    harness.wait_until(lambda: os.path.exists(temp), "the Windows save under way")
                    mine.send(signal.SIGTERM)
                self.assertEqual(mine.wait_exit(), 0)
                self.assertEqual(theirs.wait_exit(), 0)
                tracer.terminate()
                tracer.wait(harness.TIMEOUT)
                self.assert_both_kept(folder, table, theirs)

    def test_a_copy_stopped_between_its_read_and_its_replace_loses_no_time(self):
        for run in range(2 * STOPPED_ROUNDS):
            stopped = ("native", "windows")[run % 2]
            with self.subTest(run=run, stopped=stopped):
                mine, theirs, folder, table = self.both_won()
                # Stopped as it hands its new file to the disk: it has read records.dat and
                # written its table, from which the other copy's time is missing.
                if stopped == "native":
                    stop = stops.StopAt(self, mine.process.pid, "fsync")
                    mine.send(signal.SIGTERM)
                    stop.wait()
                    started = time.monotonic()
                    self.keys(theirs, "Escape")
                    self.assertEqual(theirs.wait_exit(), 0)
                else:
                    stop = stops.StopAt(self, theirs.process.pid, "fsync")
                    self.keys(theirs, "Escape")
                    stop.wait()
                    started = time.monotonic()
                    mine.send(signal.SIGTERM)
                    self.assertEqual(mine.wait_exit(), 0)
                waited = time.monotonic() - started
                self.assertGreater(waited, 4.5, "the other copy waited for the stopped one")
                time.sleep(max(0, STOPPED_SECONDS - waited))
                stop.resume()
                self.assertEqual((mine if stopped == "native" else theirs).wait_exit(), 0)
                self.assert_both_kept(folder, table, theirs)
                self.doCleanups()


if __name__ == "__main__":
    harness.main()
