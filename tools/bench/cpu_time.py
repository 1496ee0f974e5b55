#!/usr/bin/env python3
"""The real game's CPU time and wake-ups while it waits.

zelvo.exe runs under Wine and is measured from Linux: a stretch of the prefix's Wine server
alone, with no Windows process at all (what Wine itself costs), a stretch of the Wine session
before the game starts (the server, the prefix's services and the X server), a stretch of the
game with no game running, and a stretch of a running game (after a click on New game). Prints
Markdown.

    tools/bench/cpu_time.py ZELVO_EXE [--seconds 10]

Needs a display and a Wine prefix that is already made, with no Wine server running for it:
the script starts the prefix's server itself (as scripts/wine-session does), then its
services, and ends the server after. scripts/bench gives it both.

What is read from /proc, per process: utime + stime of the whole process (in clock ticks), the
time its threads spent on a CPU (schedstat, in nanoseconds), and its threads' voluntary context
switches. A voluntary switch is a thread going to sleep, so between two readings their count
is the number of times it slept and was woken: its wake-ups. The game's count is also polled
every few milliseconds, which groups its wake-ups into bursts: the wake-ups of one tick come
close together, while two ticks are a second apart.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TICK = os.sysconf("SC_CLK_TCK")
POLL = 0.005  # seconds between two polls of the game's counts


def threads_of(pid):
    try:
        return os.listdir(f"/proc/{pid}/task")
    except OSError:
        return []


def read(path):
    with open(path) as f:
        return f.read()


def voluntary(pid):
    n = 0
    for t in threads_of(pid):
        try:
            for line in read(f"/proc/{pid}/task/{t}/status").splitlines():
                if line.startswith("voluntary_ctxt_switches"):
                    n += int(line.split()[1])
        except OSError:
            pass
    return n


def sample(pid):
    """The counts of one process over all its threads, or None once it is gone. The context
    switches and the time on a CPU are kept for each thread, so that a thread that ends between
    two readings takes only its own counts with it."""
    try:
        stat = read(f"/proc/{pid}/stat")
    except OSError:
        return None
    fields = stat[stat.rindex(")") + 2:].split()
    s = {"cpu_ticks": int(fields[11]) + int(fields[12]), "threads_counts": {}, "threads": 0,
         "schedstat": True}
    for t in threads_of(pid):
        base = f"/proc/{pid}/task/{t}"
        try:
            status = read(f"{base}/status")
        except OSError:
            continue
        s["threads"] += 1
        vol = invol = 0
        for line in status.splitlines():
            if line.startswith("voluntary_ctxt_switches"):
                vol = int(line.split()[1])
            elif line.startswith("nonvoluntary_ctxt_switches"):
                invol = int(line.split()[1])
        try:
            run_ns = int(read(f"{base}/schedstat").split()[0])
        except (OSError, IndexError, ValueError):
            run_ns = 0
            s["schedstat"] = False
        s["threads_counts"][t] = (vol, invol, run_ns)
    return s


def between(a, b, which):
    """A thread count's growth between two readings (0: voluntary switches, 1: involuntary
    ones, 2: ns on a CPU), thread by thread: a thread started between them counts from zero;
    one that ended between them is not counted, since Linux keeps no count of it in /proc."""
    return sum(n[which] - a["threads_counts"].get(t, (0, 0, 0))[which] for t, n in b["threads_counts"].items())


def delta(a, b):
    if a is None or b is None:
        return None
    return {"cpu_ms": (b["cpu_ticks"] - a["cpu_ticks"]) * 1000.0 / TICK,
            "run_ms": between(a, b, 2) / 1e6 if a["schedstat"] and b["schedstat"] else None,
            "wakeups": between(a, b, 0), "preempted": between(a, b, 1),
            "threads": str(a["threads"]) if a["threads"] == b["threads"] else f"{a['threads']}->{b['threads']}"}


def comm(pid):
    try:
        return read(f"/proc/{pid}/comm").strip()
    except OSError:
        return ""


def pids():
    return [int(p) for p in os.listdir("/proc") if p.isdigit()]


def wineserver_of(prefix):
    """The Wine server of the prefix: it works in a folder named after the prefix's device and inode."""
    st = os.stat(prefix)
    want = f"server-{st.st_dev:x}-{st.st_ino:x}"
    for p in pids():
        if comm(p).startswith("wineserver"):
            try:
                if os.path.basename(os.readlink(f"/proc/{p}/cwd")) == want:
                    return p
            except OSError:
                pass
    return None


def xserver_of(display):
    for p in pids():
        if comm(p) in ("Xvfb", "Xorg", "Xwayland"):
            try:
                if display in read(f"/proc/{p}/cmdline").split("\0"):
                    return p
            except OSError:
                pass
    return None


def prefix_processes(prefix, exclude):
    """The other Wine processes of the prefix (its services, its desktop), found by their WINEPREFIX."""
    found = []
    for p in pids():
        if p in exclude or p == os.getpid():
            continue
        try:
            env = open(f"/proc/{p}/environ", "rb").read().split(b"\0")
        except OSError:
            continue
        if f"WINEPREFIX={prefix}".encode() in env and comm(p).endswith(".exe"):
            found.append(p)
    return found


def measure(seconds, game, watched):
    """One stretch: the counts of every watched process before and after, and the game's bursts."""
    before = {name: [sample(p) for p in ps] for name, ps in watched.items()}
    t0 = time.monotonic()
    bursts, in_burst, last = [], False, voluntary(game) if game else 0
    while time.monotonic() - t0 < seconds:
        time.sleep(POLL)
        if not game:
            continue
        n = voluntary(game)
        if n > last and not in_burst:
            bursts.append(time.monotonic() - t0)
        in_burst = n > last
        last = n
    wall = time.monotonic() - t0
    after = {name: [sample(p) for p in ps] for name, ps in watched.items()}
    result = {"wall": wall, "bursts": bursts}
    result["each"] = {}
    for name in watched:
        for p, a, b in zip(watched[name], before[name], after[name]):
            d = delta(a, b)
            if d:
                result["each"][f"{comm(p) or p} ({p})"] = d
        ds = [delta(a, b) for a, b in zip(before[name], after[name])]
        ds = [d for d in ds if d]
        if not ds:
            result[name] = None
            continue
        total = {"cpu_ms": sum(d["cpu_ms"] for d in ds), "wakeups": sum(d["wakeups"] for d in ds),
                 "preempted": sum(d["preempted"] for d in ds),
                 "run_ms": None if any(d["run_ms"] is None for d in ds) else sum(d["run_ms"] for d in ds),
                 "threads": "+".join(d["threads"] for d in ds), "processes": len(ds)}
        result[name] = total
    return result


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, **kw).stdout


def shot(window, path):
    subprocess.run(["import", "-window", window, path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return os.path.exists(path)


def differing(a, b, crop):
    """Pixels that differ between two shots of the window, inside `crop` (WxH+X+Y)."""
    if not (os.path.exists(a) and os.path.exists(b)):
        return None
    ca, cb = f"{a}.{crop}.png", f"{b}.{crop}.png"
    subprocess.run(["convert", a, "-crop", crop, "+repage", ca], check=True)
    subprocess.run(["convert", b, "-crop", crop, "+repage", cb], check=True)
    r = subprocess.run(["compare", "-metric", "AE", ca, cb, "null:"], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    try:
        return int(float(r.stderr.split()[0]))
    except (IndexError, ValueError):
        return None


def fmt(v, pattern):
    return "n/a" if v is None else format(v, pattern)


class Watched:
    """The processes each stretch watches: the game, the prefix's Wine server, the X server and
    the prefix's other Wine processes."""

    def __init__(self, prefix, display):
        self.prefix = prefix
        self.server = wineserver_of(prefix)
        self.xserver = xserver_of(display)

    def __call__(self, game):
        if self.server is None:
            self.server = wineserver_of(self.prefix)
        w = {"game": [game] if game else [],
             "wineserver": [self.server] if self.server else [],
             "xserver": [self.xserver] if self.xserver else []}
        w["others"] = prefix_processes(self.prefix, {game, self.server, self.xserver})
        return w


def start_server(prefix):
    """The prefix's Wine server, started alone and kept up with no client (as scripts/wine-session
    starts it), once no other server runs for the prefix. Returns its process."""
    subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL)  # an earlier one has ended
    if wineserver_of(prefix):
        sys.exit("cpu_time.py: a Wine server already runs for the prefix; it must be started alone")
    # Debian's wineserver is a shell script that execs the server: the process is the server's.
    server = subprocess.Popen(["wineserver", "-f", "-p"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if wineserver_of(prefix) == server.pid:
            return server
        if server.poll() is not None:
            break
        time.sleep(0.1)
    sys.exit("cpu_time.py: the Wine server did not start")


def stop_server(server):
    subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    try:
        server.wait(10)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()


def server_stretch(seconds, watched):
    """The Wine server alone, with no Windows process: what Wine costs before any program."""
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    time.sleep(1)  # the server's start settles
    return ("Wine server alone, no Windows process", measure(seconds, None, watched(None)))


def session_stretch(seconds, watched):
    """The Wine session before the game: what its servers and services do anyway."""
    # The prefix's services (its device hosts, its desktop, plug and play) start with the first
    # Windows process, as they do for the game, and stay up while the server runs.
    subprocess.run([os.path.join(ROOT, "scripts/wine-run"), "cmd", "/c", "exit", "0"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(5)  # their start settles
    return ("Wine session, game not started", measure(seconds, None, watched(None)))


def game_stretches(exe, seconds, scratch, watched):
    """The game idle, then running a game it started at its New game button, with a shot of the
    window before the game, at its start and at the stretch's end (in `scratch`)."""
    # A copy in the scratch folder, so that the records.dat it writes at exit is left there,
    # not beside the build's exe.
    exe = shutil.copy(exe, scratch)
    game = subprocess.Popen([os.path.join(ROOT, "scripts/wine-run"), exe],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stretches = []
    try:
        window = run(["timeout", "60", "xdotool", "search", "--sync", "--name", "^Zelvo$"]).split()[0]
        # scripts/wine-run ends in exec, and so does wine: the process started is the game's.
        if comm(game.pid) != "zelvo.exe":
            sys.exit(f"cpu_time.py: process {game.pid} is {comm(game.pid)!r}, not zelvo.exe")
        time.sleep(3)  # the start-up settles
        shot(window, f"{scratch}/idle.png")
        stretches.append(("zelvo.exe, no game", measure(seconds, game.pid, watched(game.pid))))

        # New game at the button's client point; its repaint settles first.
        subprocess.run(["xdotool", "mousemove", "--window", window, "33", "19", "click", "1"], check=True)
        time.sleep(2)
        shot(window, f"{scratch}/start.png")
        stretches.append(("zelvo.exe, running game", measure(seconds, game.pid, watched(game.pid))))
        shot(window, f"{scratch}/end.png")

        subprocess.run(["xdotool", "key", "Escape"], stderr=subprocess.DEVNULL)
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            pass
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    return stretches


def print_table(stretches, seconds):
    print(f"CPU time and wake-ups under Wine, {seconds:g} s a stretch. CPU: utime+stime in clock ticks "
          f"of {1000 // TICK} ms, and time on a CPU from schedstat; wake-ups: voluntary context switches.\n")
    print("| stretch | wall (s) | game utime+stime (ms) | game on CPU (ms) | game wake-ups | game wake-up bursts "
          "| game threads | wineserver utime+stime (ms) | wineserver on CPU (ms) | wineserver wake-ups "
          "| X server on CPU (ms) | X server wake-ups | other Wine processes on CPU (ms) | their wake-ups |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for name, r in stretches:
        g, s, x, o = r["game"], r["wineserver"], r["xserver"], r["others"]
        print(f"| {name} | {r['wall']:.2f} | {fmt(g and g['cpu_ms'], '.0f')} | {fmt(g and g['run_ms'], '.2f')} "
              f"| {fmt(g and g['wakeups'], 'd')} | {len(r['bursts']) if g else 'n/a'} | {g['threads'] if g else 'n/a'} "
              f"| {fmt(s and s['cpu_ms'], '.0f')} | {fmt(s and s['run_ms'], '.2f')} | {fmt(s and s['wakeups'], 'd')} "
              f"| {fmt(x and x['run_ms'], '.2f')} | {fmt(x and x['wakeups'], 'd')} "
              f"| {fmt(o and o['run_ms'], '.2f')} | {fmt(o and o['wakeups'], 'd')} |")


def print_running(running, scratch):
    """Who else woke during the running stretch, how the game's wake-ups bunched, and the
    pixels that show the game was running."""
    others = sorted(((d["wakeups"], name) for name, d in running["each"].items()
                     if name.split(" (")[0] not in ("zelvo.exe", "Xvfb", "Xorg", "Xwayland")
                     and not name.startswith("wineserver")), reverse=True)
    if others:
        print("\nThe other Wine processes of the prefix, wake-ups over the running stretch: "
              + ", ".join(f"{name} {n}" for n, name in others) + ".")
    gaps = [b - a for a, b in zip(running["bursts"], running["bursts"][1:])]
    if gaps:
        print(f"\nRunning game: the bursts came {min(gaps):.3f} to {max(gaps):.3f} s apart "
              f"({running['game']['wakeups'] / max(1, len(running['bursts'])):.1f} wake-ups a burst).")
    board = differing(f"{scratch}/idle.png", f"{scratch}/start.png", "200x200+10+50")
    timer = differing(f"{scratch}/start.png", f"{scratch}/end.png", "140x21+40+29")
    board_after = differing(f"{scratch}/start.png", f"{scratch}/end.png", "200x200+10+50")
    print(f"The game was running: the click on New game changed {fmt(board, 'd')} pixels of the board; during the "
          f"stretch {fmt(timer, 'd')} pixels of the timer strip changed and {fmt(board_after, 'd')} of the board.")


def wine_wakeups(stretch):
    """The wake-ups of all Wine's processes in a stretch: the game, the server and the rest."""
    return sum(stretch[name]["wakeups"] for name in ("game", "wineserver", "others") if stretch.get(name))


def print_goals(alone, idle, running):
    wall_idle, wall_run = idle["wall"], running["wall"]
    idle_n = idle["game"]["wakeups"]
    print(f"Goal, no wake-ups with no game: {'met' if idle_n == 0 else 'NOT met'} "
          f"({idle_n} wake-ups in {wall_idle:.1f} s)")
    # At most 100 wake-ups in 10 s across Wine's processes while the game idles, in proportion
    # to the stretch's length; and beside it what the server alone did, which no Windows
    # program adds to.
    wine_n, limit = wine_wakeups(idle), 100 * wall_idle / 10
    server_n = idle["wineserver"]["wakeups"] if idle["wineserver"] else None
    alone_n = alone["wineserver"]["wakeups"] if alone["wineserver"] else None
    print(f"Goal, at most 100 wake-ups in 10 s across Wine's processes with no game: "
          f"{'met' if wine_n <= limit else 'NOT met'} ({wine_n} in {wall_idle:.1f} s: the Wine server "
          f"{fmt(server_n, 'd')}, the game {idle_n}, the prefix's other processes "
          f"{fmt(idle['others'] and idle['others']['wakeups'], 'd')}). The Wine server alone, with no "
          f"Windows process, woke {fmt(alone_n, 'd')} times in {alone['wall']:.1f} s.")
    # One a second: as many as there are whole seconds, and one more where a stretch's edge
    # cuts a tick; counted both as wake-ups and as bursts.
    allowed = int(wall_run) + 1
    n, b = running["game"]["wakeups"], len(running["bursts"])
    print(f"Goal, one wake-up a second in a running game: {'met' if n <= allowed else 'NOT met'} "
          f"({n} wake-ups, {n / wall_run:.2f} a second; at most {allowed} in {wall_run:.1f} s counts as met). "
          f"Counted as bursts: {b}, {b / wall_run:.2f} a second.")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("exe")
    ap.add_argument("--seconds", type=float, default=10.0)
    args = ap.parse_args()
    display = os.environ.get("DISPLAY")
    if not display:
        sys.exit("cpu_time.py: no display")
    prefix = os.path.abspath(os.environ.get("WINEPREFIX", os.path.join(ROOT, "build/windows/wineprefix")))
    os.environ["WINEPREFIX"] = prefix
    scratch = tempfile.mkdtemp(prefix="zelvo-cpu-")

    server = start_server(prefix)
    try:
        watched = Watched(prefix, display)
        stretches = [server_stretch(args.seconds, watched), session_stretch(args.seconds, watched)]
        stretches += game_stretches(args.exe, args.seconds, scratch, watched)
    finally:
        stop_server(server)
    print_table(stretches, args.seconds)
    by_name = dict(stretches)
    running = by_name["zelvo.exe, running game"]
    print_running(running, scratch)
    print_goals(by_name["Wine server alone, no Windows process"], by_name["zelvo.exe, no game"], running)


if __name__ == "__main__":
    main()
