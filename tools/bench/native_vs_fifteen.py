#!/usr/bin/python3
"""The native game's start side by side with Debian's sgt-fifteen and a minimal GTK 3 window.

Two interleaved runs, each round starting the three programs in turns (the first rotating):

- on fresh displays: every start on a bare Xvfb of its own, made for it and ended with it, so
  that every start is its display's first client, as the first program of a session is (the
  display has no accessibility bus yet, no GDK_VISUALS, nothing a toolkit left there);
- under openbox: every start on one Xvfb that openbox looks after, so a display that has had
  clients; the native game starts there first, as the display's first toolkit client, and that
  start is reported apart from the later ones.

For each start, from Linux and from the X server:

- first frame: from just before the program is spawned to the first moment the X server holds a
  picture in its top-level window. The top-level window is the first one mapped whose _NET_WM_PID
  is the program's (under openbox, inside the frame the window manager puts it in); after its
  MapNotify the window's pixels are read back with GetImage every millisecond or so, and the
  first frame is the first read that is not one colour (before a program draws, the window shows
  its background or the black root behind it, both one colour). The window is read on for a
  second, and "picture complete" is the first read equal to the picture it settles on;
- CPU to that point: utime + stime of the process, all its threads included, from /proc/PID/stat
  (clock ticks), and the time its threads spent on a CPU (schedstat, nanoseconds), read as soon
  as the first frame is seen;
- memory at that point: PSS from /proc/PID/smaps_rollup, read just after the CPU (with the RSS and
  the anonymous memory beside it);
- on fresh displays, for the native game and Fifteen, wake-ups: context switches, voluntary and
  not, summed over /proc/PID/task/*/status, over a stretch with the program idle (the pointer
  away from it, no input) and over a stretch after the program was given a new game (the native
  game: a click on New game at client point (33, 19); sgt-fifteen: the key "n", with the input
  focus on its window).

The minimal GTK window (build/linux/minimal_gtk_window) opts out of OpenGL as the game does.
Every program runs with the same environment, in a scratch home (HOME and the XDG folders), with
no session bus named, so that none reads or writes the player's own files or desktop. Prints
Markdown; a benchmark, not a test: it only reports whether each goal is met.

    tools/bench/native_vs_fifteen.py NATIVE FIFTEEN MINIMAL [--rounds 15] [--seconds 10]
                                     [--only fresh|openbox]

(--seconds 0 leaves out the wake-up stretches.) Needs Xvfb, openbox and python3-xlib; it makes
its own displays.
"""

import argparse
import hashlib
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import XK, X, Xatom, display, error
from Xlib.ext import xtest

TICK = os.sysconf("SC_CLK_TCK")
POLL = 0.001  # seconds between two reads of the window's pixels while it starts
SWITCH_POLL = 0.005  # seconds between two reads of the context switches in a stretch
SETTLE = 3.0  # seconds from the first frame to the idle stretch
AFTER_NEW_GAME = 2.0  # seconds from the new game to its stretch
PICTURE_WATCH = 1.0  # seconds the window is read after its first frame, to see it complete
BETWEEN = 0.5  # seconds from one program's exit to the next start
START_TIMEOUT = 30.0
NEW_GAME_POINT = (33, 19)  # the native game's New game button, in client coordinates
RATIO_GOAL = 0.8


def read(path):
    with open(path) as f:
        return f.read()


def cpu_ms(pid):
    """utime + stime of the whole process (its threads, living and ended) in ms, and the time its
    living threads spent on a CPU, in ms."""
    stat = read(f"/proc/{pid}/stat")
    fields = stat[stat.rindex(")") + 2:].split()
    ticks = int(fields[11]) + int(fields[12])
    on_cpu = 0
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            on_cpu += int(read(f"/proc/{pid}/task/{t}/schedstat").split()[0])
        except (OSError, IndexError, ValueError):
            pass
    return ticks * 1000.0 / TICK, on_cpu / 1e6


def memory_kib(pid):
    """PSS, RSS and the anonymous memory of the process, in KiB. PSS shares each page among the
    processes that map it at that moment, so it moves with whatever else maps the same libraries;
    the anonymous memory (heap, stacks, written data) is the program's alone."""
    values = {}
    for line in read(f"/proc/{pid}/smaps_rollup").splitlines():
        parts = line.split()
        if parts and parts[0] in ("Pss:", "Rss:", "Anonymous:"):
            values[parts[0][:-1]] = int(parts[1])
    return values["Pss"], values["Rss"], values["Anonymous"]


def switches_by_thread(pid):
    """Context switches, voluntary and not, of each living thread: {tid: (name, count)}."""
    found = {}
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            status = read(f"/proc/{pid}/task/{t}/status")
        except OSError:
            continue
        name, count = "", 0
        for line in status.splitlines():
            if line.startswith("Name:"):
                name = line.split(None, 1)[1] if len(line.split()) > 1 else ""
            elif line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                count += int(line.split()[1])
        found[t] = (name, count)
    return found


def switches(pid):
    """Context switches, voluntary and not, summed over the process's living threads, and how
    many threads there are."""
    found = switches_by_thread(pid)
    return sum(c for _, c in found.values()), len(found)


def gtk_neighbours(own):
    """How many other processes map GTK 3's library: each of them takes a share of its pages out
    of the measured program's PSS."""
    n = 0
    for p in os.listdir("/proc"):
        if not p.isdigit() or int(p) == own:
            continue
        try:
            if "libgtk-3.so" in read(f"/proc/{p}/maps"):
                n += 1
        except OSError:
            pass
    return n


class Server:
    """A fresh Xvfb of 1024 x 768 of its own (it takes the first free display number itself,
    -displayfd), looked after by openbox when `window_manager`; `name` is its DISPLAY."""

    def __init__(self, window_manager):
        read_end, write_end = os.pipe()
        self.processes = [subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.stop()
            sys.exit("native_vs_fifteen.py: Xvfb did not start")
        self.name = ":" + number
        if window_manager:
            self.processes.append(subprocess.Popen(
                ["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=self.name),
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            self.wait_window_manager()

    def wait_window_manager(self):
        """Until openbox names its check window on the root window, as a desktop's manager does."""
        d = display.Display(self.name)
        check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
        deadline = time.monotonic() + START_TIMEOUT
        try:
            while d.screen().root.get_full_property(check, Xatom.WINDOW) is None:
                if time.monotonic() > deadline:
                    sys.exit("native_vs_fifteen.py: openbox did not start")
                time.sleep(0.05)
        finally:
            d.close()

    def stop(self):
        for proc in reversed(self.processes):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()


class Screen:
    """One connection to the X server: the top-level windows' map events, window pictures, fake
    input."""

    def __init__(self, name):
        self.d = display.Display(name)
        self.root = self.d.screen().root
        self.width = self.d.screen().width_in_pixels
        self.height = self.d.screen().height_in_pixels
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")
        self.d.sync()

    def drain(self):
        while self.d.pending_events():
            self.d.next_event()

    def pid_of(self, window):
        try:
            prop = window.get_full_property(self.pid_atom, Xatom.CARDINAL)
        except error.XError:
            return None
        return prop.value[0] if prop and len(prop.value) else None

    def wait_mapped(self, pid, deadline):
        """The first top-level window of `pid` that is mapped, and when; None past the deadline.
        On a bare display the root hears of the map; under a window manager the window is
        mapped inside the manager's frame, so each new top-level window is watched itself."""
        while time.monotonic() < deadline:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.CreateNotify and not e.override:
                    e.window.change_attributes(event_mask=X.StructureNotifyMask, onerror=error.CatchError())
                elif e.type == X.MapNotify and not e.override and self.pid_of(e.window) == pid:
                    return e.window, time.monotonic()
            select.select([self.d], [], [], 0.05)
        return None, None

    def close(self):
        self.d.close()

    def picture(self, window):
        """The window's pixels as the X server holds them, or None while it cannot be read."""
        try:
            g = window.get_geometry()
            return window.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data
        except error.XError:
            return None

    def origin(self, window):
        t = self.root.translate_coords(window, 0, 0)
        return t.x, t.y

    def pointer_away(self):
        xtest.fake_input(self.d, X.MotionNotify, x=self.width - 1, y=self.height - 1)
        self.d.sync()

    def click(self, window, point):
        x, y = self.origin(window)
        xtest.fake_input(self.d, X.MotionNotify, x=x + point[0], y=y + point[1])
        self.d.sync()
        time.sleep(0.05)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()
        time.sleep(0.05)
        self.pointer_away()

    def key(self, window, name):
        window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.d.sync()
        time.sleep(0.05)
        code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()


def blank(data):
    """True while the picture is all one colour."""
    return data is None or data == data[:4] * (len(data) // 4)


def differing(a, b):
    """Pixels that differ between two pictures of one window (None if they cannot be compared)."""
    if a is None or b is None or len(a) != len(b):
        return None
    return sum(1 for i in range(0, len(a), 4) if a[i:i + 4] != b[i:i + 4])


def first_frame(screen, program, env):
    """Spawns `program` and watches it to its first frame. Returns the process, its window and the
    figures at that moment: seconds to the map and to the first frame, CPU, PSS, and seconds to
    the picture it shows once it has settled (PICTURE_WATCH later)."""
    screen.drain()
    began = time.monotonic()
    proc = subprocess.Popen([program], env=env, cwd=env["HOME"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    deadline = began + START_TIMEOUT
    window, mapped = screen.wait_mapped(proc.pid, deadline)
    if window is None:
        proc.kill()
        sys.exit(f"native_vs_fifteen.py: {program} mapped no window in {START_TIMEOUT:g} s")
    while True:
        data = screen.picture(window)
        now = time.monotonic()
        if not blank(data):
            break
        if now > deadline:
            proc.kill()
            sys.exit(f"native_vs_fifteen.py: {program} showed nothing in {START_TIMEOUT:g} s")
        time.sleep(POLL)
    cpu, on_cpu = cpu_ms(proc.pid)
    pss, rss, anon = memory_kib(proc.pid)
    threads = switches(proc.pid)[1]
    neighbours = gtk_neighbours(proc.pid)
    # Whether the first frame was the whole picture: the window is read on for a while, and the
    # moment its pixels first equal the settled ones is the moment the picture was complete.
    seen = [(now, hashlib.sha1(data).digest())]
    while time.monotonic() - now < PICTURE_WATCH:
        time.sleep(POLL)
        later = screen.picture(window)
        if later is not None:
            seen.append((time.monotonic(), hashlib.sha1(later).digest()))
    settled = seen[-1][1]
    complete = next(t for t, h in seen if h == settled)
    return proc, window, {"mapped_ms": (mapped - began) * 1000, "frame_ms": (now - began) * 1000,
                          "complete_ms": (complete - began) * 1000, "cpu_ms": cpu, "on_cpu_ms": on_cpu,
                          "pss_kib": pss, "rss_kib": rss, "anon_kib": anon,
                          "threads": threads, "gtk_neighbours": neighbours}


def wakeups(pid, seconds):
    """Context switches of the process over `seconds`, polled every few ms to group them into
    bursts (the switches of one wake-up come close together). Returns the count, the count of
    each thread (by name), the bursts' times, the wall time and the thread counts at both ends."""
    first = switches_by_thread(pid)
    before = sum(c for _, c in first.values())
    t0 = time.monotonic()
    bursts, last, in_burst = [], before, False
    while time.monotonic() - t0 < seconds:
        time.sleep(SWITCH_POLL)
        n = switches(pid)[0]
        if n > last and not in_burst:
            bursts.append(time.monotonic() - t0)
        in_burst = n > last
        last = n
    wall = time.monotonic() - t0
    final = switches_by_thread(pid)
    by_thread = {}
    for tid, (name, count) in final.items():
        by_thread[name] = by_thread.get(name, 0) + count - first.get(tid, (name, 0))[1]
    return {"count": sum(c for _, c in final.values()) - before, "by_thread": by_thread, "bursts": bursts,
            "wall": wall, "threads": (len(first), len(final))}


def new_game(screen, name, window):
    """Gives the program a new game the way its player would."""
    if name == "native":
        screen.click(window, NEW_GAME_POINT)
    else:
        screen.key(window, "n")
        screen.pointer_away()


def close(proc):
    """SIGTERM (the native game saves its table on it, as on Esc), then a kill if it lingers."""
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def one_start(screen, name, program, env, seconds):
    """One fresh start of one program: its first frame, an idle stretch, a running stretch."""
    screen.pointer_away()
    proc, window, figures = first_frame(screen, program, env)
    try:
        if seconds <= 0:
            return figures
        time.sleep(max(0.0, SETTLE - PICTURE_WATCH))
        figures["idle"] = wakeups(proc.pid, seconds)
        before = screen.picture(window)
        new_game(screen, name, window)
        time.sleep(AFTER_NEW_GAME)
        started = screen.picture(window)
        figures["running"] = wakeups(proc.pid, seconds)
        ended = screen.picture(window)
        figures["new_game_pixels"] = differing(before, started)
        figures["running_pixels"] = differing(started, ended)
        return figures
    finally:
        close(proc)
        time.sleep(BETWEEN)


def median(values):
    return statistics.median(values) if values else float("nan")


def spread(values, pattern):
    return f"{format(min(values), pattern)}–{format(max(values), pattern)}"



LABELS = {"native": "the native game", "fifteen": "Fifteen", "minimal": "the minimal GTK window"}
FIGURES = ("mapped_ms", "frame_ms", "complete_ms", "cpu_ms", "on_cpu_ms", "pss_kib", "anon_kib", "rss_kib", "threads")
RATIOS = (("frame_ms", "first frame"), ("cpu_ms", "CPU, utime+stime"), ("on_cpu_ms", "CPU, on a CPU"),
          ("pss_kib", "PSS"), ("anon_kib", "anonymous"))


def goal(text, met, detail):
    print(f"- Goal, {text}: {'met' if met else 'NOT met'} ({detail})")


def start_table(programs, samples):
    """The figures of each program's starts (medians, the first frame's range), and the native
    game's ratios to each other program: of the medians, and each round's own, median. Returns
    the medians."""
    print("| program | file bytes | window mapped (ms) | first frame (ms) | frame range (ms) | picture complete (ms) "
          "| CPU, utime+stime (ms) | CPU, on a CPU (ms) | PSS (KiB) | anonymous (KiB) | RSS (KiB) | threads |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    m = {}
    for n, path in programs.items():
        s = samples[n]
        m[n] = {k: median([r[k] for r in s]) for k in FIGURES}
        print(f"| {LABELS[n]} ({os.path.basename(path)}) | {os.path.getsize(path):,} | {m[n]['mapped_ms']:.1f} "
              f"| {m[n]['frame_ms']:.1f} | {spread([r['frame_ms'] for r in s], '.1f')} | {m[n]['complete_ms']:.1f} "
              f"| {m[n]['cpu_ms']:.0f} | {m[n]['on_cpu_ms']:.1f} | {m[n]['pss_kib']:,.0f} | {m[n]['anon_kib']:,.0f} "
              f"| {m[n]['rss_kib']:,.0f} | {m[n]['threads']:.0f} |")
    print("\n| the native game against | " + " | ".join(text for _, text in RATIOS) + " |")
    print("|---|" + "---:|" * len(RATIOS))
    for other in programs:
        if other == "native":
            continue
        of_medians = " | ".join(f"{m['native'][k] / m[other][k]:.2f} ×" for k, _ in RATIOS)
        own = " | ".join(f"{median([a[k] / b[k] for a, b in zip(samples['native'], samples[other])]):.2f} ×"
                         for k, _ in RATIOS)
        print(f"| {LABELS[other]}, medians | {of_medians} |")
        print(f"| {LABELS[other]}, each round's own ratio, median | {own} |")
    neighbours = [r["gtk_neighbours"] for n in programs for r in samples[n]]
    print(f"\nOther processes on the machine that mapped GTK 3 at the first frames: {min(neighbours)} to "
          f"{max(neighbours)}.\n")
    return m


def wakeup_table(samples, seconds):
    names = [n for n in samples if samples[n] and "idle" in samples[n][0]]
    print(f"Wake-ups: context switches (voluntary and not) of all the program's threads in {seconds:g} s.\n")
    print("| program | idle: median | idle: range | idle: bursts | new game: pixels changed "
          "| running: median | running: range | running: bursts | running: pixels changed in the stretch "
          "| threads |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for n in names:
        s = samples[n]
        idle = [r["idle"]["count"] for r in s]
        run = [r["running"]["count"] for r in s]
        threads = sorted({t for r in s for stretch in ("idle", "running") for t in r[stretch]["threads"]})
        print(f"| {LABELS[n]} | {median(idle):g} | {min(idle)}–{max(idle)} "
              f"| {median([len(r['idle']['bursts']) for r in s]):g} "
              f"| {median([r['new_game_pixels'] or 0 for r in s]):g} | {median(run):g} | {min(run)}–{max(run)} "
              f"| {median([len(r['running']['bursts']) for r in s]):g} "
              f"| {median([r['running_pixels'] or 0 for r in s]):g} | {'/'.join(map(str, threads))} |")
    for n in names:
        for stretch in ("idle", "running"):
            threads = sorted({t for r in samples[n] for t in r[stretch]["by_thread"]})
            print(f"\n{LABELS[n]}, {stretch}: wake-ups by thread, medians: " + ", ".join(
                f"{t} {median([r[stretch]['by_thread'].get(t, 0) for r in samples[n]]):g}" for t in threads) + ".",
                end="")
    print()
    gaps = [b - a for r in samples["native"] for a, b in zip(r["running"]["bursts"], r["running"]["bursts"][1:])]
    if gaps:
        print(f"\nThe native game running: its bursts came {min(gaps):.3f} to {max(gaps):.3f} s apart "
              f"(median {median(gaps):.3f} s).")
    print()
    idle = [r["idle"]["count"] for r in samples["native"]]
    goal("no wake-up while idle", max(idle) == 0, f"{max(idle)} at most in {seconds:g} s, median {median(idle):g}")
    run = [r["running"]["count"] for r in samples["native"]]
    bursts = [len(r["running"]["bursts"]) for r in samples["native"]]
    walls = [r["running"]["wall"] for r in samples["native"]]
    # One a second: as many as there are whole seconds, and one more where a stretch's edge cuts a tick.
    allowed = int(median(walls)) + 1
    goal("one wake-up a second while a game runs", median(run) <= allowed,
         f"median {median(run):g} in {median(walls):.1f} s, at most {allowed} counts as met; "
         f"counted as bursts: median {median(bursts):g}")


def environment(scratch, display_name):
    """The same environment for every program: a scratch home and XDG folders, X11."""
    env = {k: v for k, v in os.environ.items() if k in ("PATH", "XAUTHORITY", "LANG", "LC_ALL", "TZ")}
    env.update(DISPLAY=display_name, HOME=scratch, XDG_CONFIG_HOME=f"{scratch}/config",
               XDG_DATA_HOME=f"{scratch}/data", XDG_CACHE_HOME=f"{scratch}/cache",
               XDG_STATE_HOME=f"{scratch}/state", XDG_RUNTIME_DIR=f"{scratch}/runtime", GDK_BACKEND="x11")
    return env


def start_on_fresh_display(scratch, name, program, seconds):
    """One start of `program` on a bare display made for it, ended with it."""
    server = Server(window_manager=False)
    screen = Screen(server.name)
    try:
        return one_start(screen, name, program, environment(scratch, server.name), seconds)
    finally:
        screen.close()
        server.stop()


def orders(names, k):
    """Round k's order: each program first in turn."""
    return names[k % len(names):] + names[:k % len(names)]


def fresh_displays(programs, scratch, rounds, seconds):
    names = list(programs)
    # Not counted: one start of each brings its files into the cache.
    for name in names:
        start_on_fresh_display(scratch, name, programs[name], 0)
    samples = {name: [] for name in names}
    for k in range(rounds):
        for name in orders(names, k):
            samples[name].append(start_on_fresh_display(scratch, name, programs[name],
                                                        seconds if name != "minimal" else 0))
            print(f"fresh displays, round {k + 1}/{rounds}: {name} first frame "
                  f"{samples[name][-1]['frame_ms']:.1f} ms", file=sys.stderr)
    print(f"## Each start on a fresh display\n\n{rounds} rounds, each starting the programs in turns (the first "
          f"rotating), each start on a bare Xvfb of its own made for it, so that every start is its display's "
          f"first client, after one start of each not counted; medians, with the range.\n")
    m = start_table(programs, samples)
    for key, text in (("frame_ms", "first frame"), ("cpu_ms", "CPU to the first frame (utime+stime)"),
                      ("pss_kib", "memory at the first frame (PSS)")):
        ratio = m["native"][key] / m["fifteen"][key]
        goal(f"{text} at most {FRESH_GOAL}× Fifteen's", ratio <= FRESH_GOAL, f"{ratio:.2f} ×")
    print()
    if seconds > 0:
        wakeup_table(samples, seconds)
    return m


def under_openbox(programs, scratch, rounds):
    server = Server(window_manager=True)
    screen = Screen(server.name)
    env = environment(scratch, server.name)
    names = list(programs)
    samples = {name: [] for name in names}
    try:
        # The native game first: the display's first toolkit client (openbox is none).
        first = one_start(screen, "native", programs["native"], env, 0)
        for k in range(rounds):
            for name in orders(names, k):
                samples[name].append(one_start(screen, name, programs[name], env, 0))
                print(f"openbox, round {k + 1}/{rounds}: {name} first frame {samples[name][-1]['frame_ms']:.1f} ms",
                      file=sys.stderr)
    finally:
        screen.close()
        server.stop()
    print(f"## Under openbox, on a display that has had clients\n\n{rounds} rounds on one Xvfb looked after by "
          f"openbox, each starting the programs in turns (the first rotating), after the native game's first start "
          f"there, the display's first toolkit client, which is reported apart; medians, with the range.\n")
    m = start_table(programs, samples)
    for other, limit in (("fifteen", OPENBOX_GOAL), ("minimal", MINIMAL_GOAL)):
        ratio = m["native"]["frame_ms"] / m[other]["frame_ms"]
        goal(f"first frame at most {limit}× {LABELS[other]}'s", ratio <= limit, f"{ratio:.2f} ×")
    later = m["native"]["frame_ms"]
    goal(f"the display's first start within {FIRST_START_SLACK_MS} ms of the later ones",
         first["frame_ms"] - later <= FIRST_START_SLACK_MS,
         f"first frame {first['frame_ms']:.1f} ms, CPU {first['cpu_ms']:.0f} ms, PSS {first['pss_kib']:,} KiB; "
         f"the later starts' median {later:.1f} ms")
    print()


FRESH_GOAL = 0.45  # the native game's first frame, CPU and PSS against Fifteen's, on fresh displays
OPENBOX_GOAL = 0.6  # its first frame against Fifteen's under openbox
MINIMAL_GOAL = 0.9  # and against the minimal GTK window's
FIRST_START_SLACK_MS = 20


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("native")
    ap.add_argument("fifteen")
    ap.add_argument("minimal")
    ap.add_argument("--rounds", type=int, default=15)
    ap.add_argument("--seconds", type=float, default=10.0)
    ap.add_argument("--only", choices=("fresh", "openbox"), help="one of the two runs alone")
    args = ap.parse_args()
    programs = {"native": os.path.abspath(args.native), "fifteen": os.path.abspath(args.fifteen),
                "minimal": os.path.abspath(args.minimal)}
    for path in programs.values():
        if not os.access(path, os.X_OK):
            sys.exit(f"native_vs_fifteen.py: {path} is not a program")
    scratch = tempfile.mkdtemp(prefix="zelvo-native-bench-")
    for folder in ("config", "data", "cache", "state", "runtime"):
        os.makedirs(f"{scratch}/{folder}", mode=0o700)
    try:
        if args.only in (None, "fresh"):
            fresh_displays(programs, scratch, args.rounds, args.seconds)
        if args.only in (None, "openbox"):
            under_openbox(programs, scratch, args.rounds)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
