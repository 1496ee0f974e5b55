#!/usr/bin/env python3
"""Breaks the game's rules one at a time and lists the breaks that no test notices.

Each edit of tools/mutate/edits.py replaces one exact text of one file with another. The
edits are applied one at a time to scratch copies of the tree as it stands, committed or not,
under build/mutate/ (a few copies side by side, each with builds of its own, so every edit
costs an incremental build), and each edit runs only the tests named for it, tier by tier,
stopping at the first that fails; each edit has a time bound. An edit whose text is not in
its file exactly once is listed as "did not apply" and counts as nothing. A maintainer's
tool, not a test: with three copies a run takes some minutes, and the first one longer,
while each copy builds everything once.

    tools/mutate/mutate.py                      every edit, three copies side by side
    tools/mutate/mutate.py --jobs 2 NAME...      only the edits named
    tools/mutate/mutate.py --list                the edits, without running anything

The listing is printed and left in build/mutate/report.txt.
"""

import argparse
import concurrent.futures
import os
import queue
import shutil
import signal
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ beside the table

import edits as table  # noqa: E402

WORK = os.path.join(ROOT, "build", "mutate")
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24"]
# What an edit's status says, in the order the listing gives them.
CAUGHT, MISSED, UNSEEN, NOT_APPLIED, NOT_BUILT, TIMED_OUT = (
    "caught", "NOT CAUGHT", "not caught, as its note says", "did not apply", "did not build",
    "timed out")

# xvfb-run -a picks the first display number that looks free; two started at the same moment
# can pick the same one, so the copies start theirs one at a time, a little apart.
display_start = threading.Lock()
# The commands running now, each the leader of its own process group, so that an interrupted
# run ends them all.
running = set()


def run(args, cwd, deadline, log):
    """Runs a command in its own process group, its output appended to `log`. Returns its
    exit code, or None when `deadline` (a time.monotonic() value) passed first; then the whole
    group is ended."""
    with open(log, "ab") as out:
        out.write(("$ %s\n" % " ".join(args)).encode())
        out.flush()
        process = subprocess.Popen(args, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
        running.add(process.pid)
        try:
            return process.wait(timeout=max(1, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            return None
        finally:
            running.discard(process.pid)


def stop(signum, _frame):
    """Ends every command still running and the run itself; the copies' sources are put back
    level with the tree when the next run starts."""
    for pid in list(running):
        try:
            os.killpg(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    os._exit(128 + signum)


def tree_files():
    """The files of the tree as it stands, committed or not (git's own list, less the deleted)."""
    out = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                         cwd=ROOT, capture_output=True, check=True).stdout
    return [p for p in out.decode().split("\0") if p and os.path.isfile(os.path.join(ROOT, p))]


class Copy:
    """One scratch copy of the tree with its own builds, taking one edit at a time."""

    def __init__(self, index):
        self.index = index
        self.root = os.path.join(WORK, "copy%d" % index)
        self.log = os.path.join(WORK, "copy%d.log" % index)
        self.built = set()

    def refresh(self):
        """Brings the copy's sources level with the tree; its build folders stay."""
        os.makedirs(self.root, exist_ok=True)
        for path in tree_files():
            source, target = os.path.join(ROOT, path), os.path.join(self.root, path)
            if os.path.exists(target) and _same_file(source, target):
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(source, target)
        # Wine prefixes are slow to make: each copy starts from the tree's, when there are.
        windows = os.path.join(ROOT, "build", "windows")
        for name in (os.listdir(windows) if os.path.isdir(windows) else []):
            mine = os.path.join(self.root, "build", "windows", name)
            if name.endswith("wineprefix") and not os.path.exists(mine):
                os.makedirs(os.path.dirname(mine), exist_ok=True)
                subprocess.run(["cp", "-a", os.path.join(windows, name), mine], check=False)
        open(self.log, "w").close()

    def build(self, preset, deadline):
        """Configures (once) and builds one preset; True when it built."""
        if preset not in self.built:
            if run(["cmake", "--preset", preset], self.root, deadline, self.log) != 0:
                return False
            self.built.add(preset)
        return run(["cmake", "--build", "--preset", preset, "-j", "4"], self.root, deadline,
                   self.log) == 0

    def test(self, preset, pattern, deadline):
        """Runs the tests of `preset` whose names match `pattern`: True when all pass, False
        when one fails, None when the deadline passed first."""
        ctest = ["ctest", "--preset", preset, "-R", pattern]
        if preset in ("windows", "linux"):
            with display_start:
                time.sleep(2)
            ctest = XVFB + (["scripts/wine-session"] if preset == "windows" else []) + ctest
        code = run(ctest, self.root, deadline, self.log)
        return None if code is None else code == 0

    def try_edit(self, edit, seconds):
        """Applies `edit`, runs its tiers, and puts the file back. Returns (status, detail)."""
        path = os.path.join(self.root, edit.path)
        with open(path, encoding="utf-8") as f:
            original = f.read()
        count = original.count(edit.old)
        if count != 1:
            return NOT_APPLIED, "its text is in %s %d times" % (edit.path, count)
        deadline = time.monotonic() + seconds
        with open(self.log, "a") as log:
            log.write("\n=== %s\n" % edit.name)
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original.replace(edit.old, edit.new))
            for preset, pattern in edit.tiers:
                if not self.build(preset, deadline):
                    if time.monotonic() >= deadline:
                        return TIMED_OUT, "while building %s" % preset
                    return NOT_BUILT, preset
                passed = self.test(preset, pattern, deadline)
                if passed is None:
                    return TIMED_OUT, "while testing %s %s" % (preset, pattern)
                if not passed:
                    return CAUGHT, "%s: %s" % (preset, failed_tests(self.log))
            ran = "ran " + "; ".join("%s %s" % t for t in edit.tiers)
            return (UNSEEN, "%s: %s" % (ran, edit.unseen)) if edit.unseen else (MISSED, ran)
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)


def _same_file(a, b):
    sa, sb = os.stat(a), os.stat(b)
    if sa.st_size != sb.st_size:
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def failed_tests(log):
    """The test names of the last ctest run's "The following tests FAILED" list in a log."""
    with open(log, errors="replace") as f:
        text = f.read()
    at = text.rfind("The following tests FAILED:")
    if at < 0:
        return "a test failed"
    names = []
    for line in text[at:].splitlines()[1:]:
        parts = line.split(" - ")
        if len(parts) < 2:
            break
        names.append(parts[1].split(" (")[0].strip())
    return ", ".join(names)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("names", nargs="*", help="only these edits")
    parser.add_argument("--jobs", type=int, default=3, help="scratch copies side by side")
    parser.add_argument("--seconds", type=int, default=900, help="time bound of one edit")
    parser.add_argument("--list", action="store_true", help="list the edits and stop")
    args = parser.parse_args()

    chosen = [e for e in table.EDITS if not args.names or e.name in args.names]
    unknown = set(args.names) - {e.name for e in table.EDITS}
    if unknown:
        parser.error("no such edit: %s" % ", ".join(sorted(unknown)))
    if args.list:
        for e in chosen:
            print("%-8s %-26s %s\n      %s: %s" % (e.part, e.name, e.rule, e.path,
                                                  " then ".join("%s %s" % t for t in e.tiers)))
        return 0

    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)
    os.makedirs(WORK, exist_ok=True)
    copies = [Copy(i) for i in range(max(1, min(args.jobs, len(chosen))))]
    with concurrent.futures.ThreadPoolExecutor(len(copies)) as pool:
        list(pool.map(Copy.refresh, copies))

    # Each copy first builds the presets its edits need, unchanged, and runs nothing: the
    # first edit then costs an incremental build like every other.
    work = queue.Queue()
    for e in chosen:
        work.put(e)
    results = {}
    started = time.monotonic()

    def worker(copy):
        for preset in sorted({p for e in chosen for p, _ in e.tiers}):
            copy.build(preset, time.monotonic() + 3600)
        while True:
            try:
                e = work.get_nowait()
            except queue.Empty:
                return
            t0 = time.monotonic()
            status, detail = copy.try_edit(e, args.seconds)
            results[e.name] = (status, detail, time.monotonic() - t0)
            print("[%3.0f min] %-26s %s (%s)" % ((time.monotonic() - started) / 60, e.name, status,
                                                 detail), flush=True)

    threads = [threading.Thread(target=worker, args=(c,)) for c in copies]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    lines = ["%d edits, %.0f minutes, %d copies" % (len(chosen), (time.monotonic() - started) / 60,
                                                   len(copies))]
    for status in (MISSED, NOT_APPLIED, NOT_BUILT, TIMED_OUT, UNSEEN, CAUGHT):
        group = [e for e in chosen if results[e.name][0] == status]
        lines.append("")
        lines.append("%s: %d" % (status, len(group)))
        for e in group:
            lines.append("  %-8s %-26s %s" % (e.part, e.name, e.rule))
            lines.append("        %s (%.0f s)" % (results[e.name][1], results[e.name][2]))
    report = "\n".join(lines) + "\n"
    with open(os.path.join(WORK, "report.txt"), "w") as f:
        f.write(report)
    print("\n" + report)
    return 1 if any(results[e.name][0] in (MISSED, NOT_APPLIED, NOT_BUILT, TIMED_OUT)
                    for e in chosen) else 0


if __name__ == "__main__":
    sys.exit(main())
