"""The page asleep while no game runs: no timer, interval or animation frame of its own is
pending or fires, from its start on and again once a game is closed; while a game runs its one
timer is armed. Counted through a script served ahead of the page's own, which notes every
callback scheduled and every one run, not in seconds."""

import os
import shutil
import tempfile
import time

import browser
from browser import harness

# Ahead of every other script of the page: the browser's scheduling functions wrapped, each
# callback the site's own scripts schedule noted while it is pending and counted when it runs
# (the test's driver schedules callbacks of its own, from scripts that are no file of the site).
COUNTER = """(() => {
  const pending = new Map();
  let next = 1, ran = 0;
  const counts = (self.zelvoCallbacks = { pending: () => [...pending.values()], ran: () => ran });
  for (const [schedule, cancel, kind] of [["setTimeout", "clearTimeout", "timeout"],
                                          ["setInterval", "clearInterval", "interval"],
                                          ["requestAnimationFrame", "cancelAnimationFrame", "frame"]]) {
    const real = self[schedule].bind(self), realCancel = self[cancel].bind(self);
    const handles = new Map();
    self[schedule] = (callback, ...rest) => {
      const callers = new Error().stack.split("\\n").slice(1).filter((line) => !line.includes("counter.js"));
      if (!callers.some((line) => line.includes(location.origin + "/"))) return real(callback, ...rest);
      const key = next++;
      pending.set(key, kind + " from " + callers.slice(0, 3).join(" < ").trim());
      const handle = real((...args) => {
        if (kind !== "interval") pending.delete(key);
        ++ran;
        return typeof callback === "function" ? callback(...args) : undefined;
      }, ...rest);
      handles.set(handle, key);
      return handle;
    };
    self[cancel] = (handle) => {
      pending.delete(handles.get(handle));
      handles.delete(handle);
      return realCancel(handle);
    };
  }
})();
"""

# The harness's own waits (wait_ready's frames and its half second) are done by then.
SETTLE = 1.0
STRETCH = 1.5


class IdleTest(browser.PageTest):
    def setUp(self):
        super().setUp()
        # The site with the counter first in the page's head, as a file of the site's own.
        folder = tempfile.mkdtemp(prefix="zelvo-idle-")
        self.addCleanup(shutil.rmtree, folder, True)
        site = os.path.join(folder, "site")
        shutil.copytree(browser.SITE, site)
        with open(os.path.join(site, "counter.js"), "w") as f:
            f.write(COUNTER)
        index = os.path.join(site, "index.html")
        with open(index) as f:
            text = f.read()
        head = '<meta charset="utf-8">'
        self.assertIn(head, text)
        with open(index, "w") as f:
            f.write(text.replace(head, head + '\n<script src="counter.js"></script>', 1))
        self.server.folder = site

    def callbacks(self, page):
        return page.js("return [self.zelvoCallbacks.pending(), self.zelvoCallbacks.ran()];")

    def assert_asleep(self, page, when):
        time.sleep(SETTLE)
        pending, ran = self.callbacks(page)
        self.assertEqual(pending, [], "callbacks pending " + when)
        time.sleep(STRETCH)
        pending, ran_after = self.callbacks(page)
        self.assertEqual(pending, [], "callbacks pending " + when)
        self.assertEqual(ran_after, ran, "callbacks run " + when)

    def test_nothing_is_scheduled_while_no_game_runs(self):
        page = self.page(seconds=1)
        self.assertIsNotNone(page.js("return self.zelvoCallbacks || null;"), "the counter in place")
        self.assert_asleep(page, "after the start")

        # A game: its one timer armed, and it ticks.
        browser.new_game(page, self.skin, 1)
        time.sleep(SETTLE)
        pending, ran = self.callbacks(page)
        self.assertEqual(len([p for p in pending if p.startswith("timeout")]), 1, pending)
        browser.wait_until(lambda: self.callbacks(page)[1] > ran, "the game's timer to fire")

        # Closed: the run ends, a new one begins idle, and nothing is left scheduled.
        page.press(*harness.button_centre("close"))
        self.assert_asleep(page, "after the game closed")


if __name__ == "__main__":
    import unittest
    unittest.main()
