#!/usr/bin/env python3
"""The game's start-up against the least a Win32 program does: zelvo.exe and minimal_window.exe
(one 220 x 260 window, one bitmap painted) each started under Wine, closed by startup_watch.exe
as soon as it has painted, and measured from Linux, where each is a child of this script
(scripts/wine-run and wine exec, so the process started is the program itself). Run it inside
scripts/wine-session, so the Wine server is already up and every start-up finds it running.

For each start: wall time from the start to the exit, CPU time (user + system, from wait4's
resource usage) and peak memory (the maximum resident set). The two programs alternate, after
one start of each that is not counted; the report gives the medians and their ratios.

    tools/bench/startup.py ZELVO_EXE MINIMAL_EXE WATCH_EXE [--rounds N]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WINE_RUN = os.path.join(os.path.dirname(os.path.dirname(HERE)), "scripts", "wine-run")

CLASSES = {"zelvo": "MYZelvo", "minimal": "ZelvoMinimalWindow"}


def start_once(exe, window_class):
    """(wall s, CPU s, peak resident KiB) of one start of `exe` to its first paint and exit."""
    watch = subprocess.Popen([WINE_RUN, ARGS.watch, window_class], stdout=subprocess.DEVNULL)
    began = time.monotonic()
    program = subprocess.Popen([WINE_RUN, exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               cwd=os.path.dirname(exe))
    _, status, usage = os.wait4(program.pid, 0)
    wall = time.monotonic() - began
    program.returncode = os.waitstatus_to_exitcode(status)
    if watch.wait(timeout=120) != 0 or program.returncode != 0:
        raise SystemExit("%s did not start, paint and close (exit %d, watcher %d)"
                         % (exe, program.returncode, watch.returncode))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def main():
    samples = {name: [] for name in CLASSES}
    # The game runs from a copy in a folder of its own: each start writes records.dat beside
    # the exe it runs, which must not be the build's.
    scratch = tempfile.mkdtemp(prefix="zelvo-startup-")
    exes = {"zelvo": shutil.copy(ARGS.zelvo, scratch), "minimal": os.path.abspath(ARGS.minimal)}
    for name in CLASSES:  # not counted: the first start of each maps its files into the cache
        start_once(exes[name], CLASSES[name])
    for k in range(ARGS.rounds):
        order = ("zelvo", "minimal") if k % 2 == 0 else ("minimal", "zelvo")
        for name in order:
            samples[name].append(start_once(exes[name], CLASSES[name]))

    def median(name, index):
        return statistics.median(s[index] for s in samples[name])

    print("%d starts of each, alternating, after one start of each not counted." % ARGS.rounds)
    print()
    print("| program | file bytes | wall median (ms) | wall range (ms) | CPU median (ms) "
          "| peak memory median (KiB) |")
    print("|---|---:|---:|---:|---:|---:|")
    for name in CLASSES:
        walls = [s[0] * 1000 for s in samples[name]]
        print("| %s | %d | %.1f | %.1f–%.1f | %.1f | %d |" % (
            os.path.basename(exes[name]), os.path.getsize(exes[name]), median(name, 0) * 1000,
            min(walls), max(walls), median(name, 1) * 1000, median(name, 2)))
    print()
    print("| ratio zelvo.exe / minimal_window.exe | CPU | wall | peak memory |")
    print("|---|---:|---:|---:|")
    print("| medians | %.2f × | %.2f × | %.2f × |" % tuple(
        median("zelvo", i) / median("minimal", i) for i in (1, 0, 2)))
    shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zelvo")
    parser.add_argument("minimal")
    parser.add_argument("watch")
    parser.add_argument("--rounds", type=int, default=20)
    ARGS = parser.parse_args()
    main()
