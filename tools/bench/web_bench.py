#!/usr/bin/env python3
"""The web page measured in headless Chromium, in one interleaved run, beside a page of its own
that draws one 220 x 260 picture (the skin's background) on a canvas and nothing else: the
floor of what a first frame costs. Prints Markdown.

    tools/bench/web_bench.py SITE [--rounds 15] [--seconds 10]

- First frame: from the navigation's start to the page's "first-frame" mark (set once the
  first frame of the skin is drawn on the canvas), each page loaded as on a first visit (the
  browser's cache and service worker bypassed), the two pages in turns; and to the page's
  "ready" mark, once the rest of its start is done in the same task.
- Bytes: what a first visit transfers, counted by the server as it sends them (headers and
  bodies), the service worker's own fetches of the site included; compressed: each body as gzip
  -9 would send it, for a host that compresses.
- CPU per move: the page's main thread (Chromium's TaskDuration) over a whole game won by
  clicks, divided by its moves.
- Wake-ups: context switches of all of the browser's renderer processes' threads, while the
  page idles with no game, while a game runs, and while the floor page idles.
"""

import argparse
import gzip
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

import browser  # noqa: E402
from browser import harness, puzzle  # noqa: E402

FIRST_FRAME_GOAL = 1.2  # × the floor's
BYTES_GOAL = 100 * 1000  # uncompressed, a first visit

FLOOR_PAGE = """<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Floor</title></head>
<body style="margin:0;background:#2b2f33">
<canvas id="floor" width="220" height="260"></canvas>
<script type="module">
const context = document.getElementById("floor").getContext("2d", { alpha: false });
const picture = await (await fetch("background.bmp")).blob();
context.drawImage(await createImageBitmap(picture), 0, 0);
performance.mark("first-frame");
document.documentElement.dataset.ready = "";
</script>
</body></html>
"""


class CountingHandler(http.server.SimpleHTTPRequestHandler):
    """Serves a folder and keeps, for each response, its path and the bytes of its headers and
    its body."""

    sent = []
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def end_headers(self):
        self._header_bytes = sum(len(b) for b in getattr(self, "_headers_buffer", [])) + 2
        super().end_headers()

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        with self.lock:
            self.sent.append((self.path.split("?")[0], self._header_bytes, data))


class CountingServer(browser.Server):
    def __init__(self, folder):
        handler = lambda *a, **k: CountingHandler(*a, directory=folder, **k)  # noqa: E731
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()


def renderer_switches(page):
    """Context switches so far of every thread of the browser's renderer processes."""
    root = page.driver.service.process.pid
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(ppid, []).append(int(pid))
    family, stack = [], [root]
    while stack:
        pid = stack.pop()
        family.append(pid)
        stack.extend(children.get(pid, []))
    total = 0
    for pid in family:
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                if b"--type=renderer" not in f.read():
                    continue
            for task in os.listdir("/proc/%d/task" % pid):
                with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                    for line in f:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            total += int(line.split()[1])
        except OSError:
            continue
    return total


def first_frame(page, url):
    page.driver.get(url)
    page.wait_ready()
    return page.js("return performance.getEntriesByName('first-frame')[0].startTime;"), \
        page.js("const r = performance.getEntriesByName('ready');"
                "return r.length ? r[0].startTime : null;")


def task_seconds(page):
    metrics = page.cdp("Performance.getMetrics")["metrics"]
    return {m["name"]: m["value"] for m in metrics}["TaskDuration"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="zelvo-web-bench-")
    try:
        shutil.copytree(args.site, os.path.join(folder, "site"))
        os.mkdir(os.path.join(folder, "floor"))
        with open(os.path.join(folder, "floor", "index.html"), "w") as f:
            f.write(FLOOR_PAGE)
        shutil.copy(os.path.join(ROOT, "resources", "background.bmp"), os.path.join(folder, "floor"))
        server = CountingServer(folder)
        try:
            run(server, args)
        finally:
            server.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def run(server, args):
    site, floor = server.url + "site/", server.url + "floor/"

    # A first visit, as a player's: a fresh browser, the service worker left to keep the site.
    page = browser.Browser(browser.DESKTOP)
    try:
        CountingHandler.sent.clear()
        page.open(site)
        browser.wait_until(lambda: page.js("return navigator.serviceWorker.controller !== null;"),
                           "the service worker")
        time.sleep(1)
        visit = list(CountingHandler.sent)
    finally:
        page.quit()

    page = browser.Browser(browser.DESKTOP)
    try:
        page.cdp("Network.enable")
        page.cdp("Network.setCacheDisabled", cacheDisabled=True)
        page.cdp("Network.setBypassServiceWorker", bypass=True)
        page.cdp("Performance.enable")
        frames = {"page": [], "floor": []}
        ready = []
        for k in range(args.rounds):
            order = [("page", site), ("floor", floor)]
            if k % 2:
                order.reverse()
            for name, url in order:
                frame, started = first_frame(page, url)
                frames[name].append(frame)
                if name == "page":
                    ready.append(started)

        # Idle: the floor, then the page with no game, then a game running.
        wakeups = {}
        for name, url in (("floor page, idle", floor), ("page, idle", site)):
            page.driver.get(url)
            page.wait_ready()
            time.sleep(3)
            before = renderer_switches(page)
            time.sleep(args.seconds)
            wakeups[name] = renderer_switches(page) - before
        page.fix_clock(1)
        page.reload()
        browser.new_game(page, harness.Skin(), 1)
        time.sleep(3)
        before = renderer_switches(page)
        time.sleep(args.seconds)
        wakeups["page, a game running"] = renderer_switches(page) - before

        # CPU per move: a whole game by clicks.
        page.reload()
        browser.new_game(page, harness.Skin(), 1)
        way = puzzle.shortest_way_back(puzzle.scramble_path(1))
        clicks = puzzle.clicks_for(way)
        before = task_seconds(page)
        for col, row in clicks:
            page.click(*harness.cell_centre(col, row))
        page.wait_dialog("victory")
        per_move = (task_seconds(page) - before) / len(clicks)
    finally:
        page.quit()

    report(args, frames, ready, visit, wakeups, per_move, len(clicks))


def report(args, frames, ready, visit, wakeups, per_move, moves):
    median = statistics.median
    print(f"{args.rounds} rounds, the page and the floor loaded in turns (the first alternating), "
          "each as on a first visit.\n")
    print("| page | first frame, median (ms) | range (ms) |")
    print("|---|---:|---:|")
    for name in ("page", "floor"):
        print(f"| {name} | {median(frames[name]):.1f} | {min(frames[name]):.1f}–{max(frames[name]):.1f} |")
    ratio = median(frames["page"]) / median(frames["floor"])
    paired = median(p / f for p, f in zip(frames["page"], frames["floor"]))
    print(f"\nPage / floor: {ratio:.2f} × (medians), {paired:.2f} × (each round's own ratio, median).")
    print(f"The page's whole start (its \"ready\" mark: texts, table, pointers and controls too, in "
          f"the first frame's task) took {median(ready):.1f} ms (median).\n")

    print("A first visit's bytes, as the server sent them:\n")
    print("| file | requests | headers | body | body, gzip -9 |")
    print("|---|---:|---:|---:|---:|")
    by_path = {}
    for path, headers, data in visit:
        entry = by_path.setdefault(path, [0, 0, 0, 0])
        entry[0] += 1
        entry[1] += headers
        entry[2] += len(data)
        entry[3] += len(gzip.compress(data, 9))
    total = [0, 0, 0, 0]
    for path in sorted(by_path):
        e = by_path[path]
        total = [t + v for t, v in zip(total, e)]
        print(f"| {path} | {e[0]} | {e[1]:,} | {e[2]:,} | {e[3]:,} |")
    print(f"| all | {total[0]} | {total[1]:,} | {total[2]:,} | {total[3]:,} |")
    uncompressed = total[1] + total[2]
    compressed = total[1] + total[3]
    print(f"\nIn all {uncompressed:,} bytes uncompressed, {compressed:,} compressed.\n")

    print(f"Wake-ups: context switches of all the browser's renderer threads in {args.seconds:g} s.\n")
    print("| stretch | wake-ups | a second |")
    print("|---|---:|---:|")
    for name, count in wakeups.items():
        print(f"| {name} | {count} | {count / args.seconds:.1f} |")
    print(f"\nCPU per move (the page's main thread, a whole game of {moves} clicks): "
          f"{per_move * 1000:.3f} ms.\n")

    def goal(text, met, detail):
        print(f"- Goal, {text}: {'met' if met else 'NOT met'} ({detail})")

    goal(f"first frame at most {FIRST_FRAME_GOAL}× the floor's", ratio <= FIRST_FRAME_GOAL, f"{ratio:.2f} ×")
    goal("at most 100 KB transferred uncompressed", uncompressed <= BYTES_GOAL, f"{uncompressed:,} bytes")
    idle, floor_idle = wakeups["page, idle"], wakeups["floor page, idle"]
    goal("no timer while no game runs (idle wake-ups no more than the floor page's and a tenth)",
         idle <= floor_idle * 1.1 + 5, f"{idle} against {floor_idle}")


if __name__ == "__main__":
    main()
