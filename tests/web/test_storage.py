"""Where the page keeps records.dat, against what loses a time: two windows of one browser
whose name entries are OKed at the same moment (with the browser's Web Locks, and without);
the browser killed half a second after the name's OK and started again on its profile; a
storage that takes nothing more, where the page says so at once and offers the table as a
file; and a table that an older page kept in localStorage, moved byte for byte."""

import os
import time

import browser
from browser import harness, records

SAME_MOMENT_ROUNDS = 10
NO_LOCKS_ROUNDS = 5
# How long after the name's OK the browser is killed.
KILLED_AFTER = 0.5

# A table as a desktop program may have written it (see test_records.py): bytes that a text
# conversion would change, a 0D 0A pair among them.
TABLE = ([(b"Ada\0vane", 13), (b"Linus", 266)]
         + [(b"Quorvane", 1000 * k) for k in range(3, 11)])
TABLE_FILE = browser.table_bytes(TABLE)

# Clicks the name entry's OK at the calendar moment arguments[0] (milliseconds since 1970, as
# the clocks of the browser's pages all count them), and notes when it did.
OK_AT = """
const at = arguments[0];
setTimeout(() => {
  window.zelvoOkAt = performance.timeOrigin + performance.now();
  document.querySelector("#name-entry button[value=ok]").click();
}, at - (performance.timeOrigin + performance.now()));
"""

# IndexedDB's put refused as a storage over its quota refuses it.
FULL_STORAGE = """
IDBObjectStore.prototype.put = function () {
  throw new DOMException("The storage is full.", "QuotaExceededError");
};
"""


def names(rows):
    return [name for name, _ in rows]


class StorageTest(browser.PageTest):
    def won_and_named(self, page, name):
        """A game won and `name` typed into the name entry, which stays open."""
        browser.win_game(page, self.skin, 1)
        page.key("Enter")
        page.wait_dialog("name-entry")
        page.js("document.getElementById('name').value = arguments[0];", name)

    def same_moment(self, rounds, locks):
        page = self.browser()
        page.fix_clock(1)
        if not locks:
            page.before_each_page("Object.defineProperty(navigator, 'locks', {value: undefined});")
        page.open(self.server.url)
        first = page.new_tab(self.server.url, "window")
        second = page.driver.current_window_handle
        if not locks:
            self.assertTrue(page.js("return navigator.locks === undefined;"))
        for run in range(rounds):
            with self.subTest(run=run):
                mine = ("First %d" % run, "Second %d" % run)
                # OKs more than a millisecond apart (a busy machine) are tried again.
                for _attempt in range(5):
                    apart = self.oked_together(page, (first, second), mine)
                    if apart <= 1:
                        break
                self.assertLessEqual(apart, 3, "the two OKs %.1f ms apart" % apart)

    def oked_together(self, page, windows, mine):
        """A game won in each window, the names `mine` typed, and OK clicked in both at one
        moment; checks, as a page opened again shows them, that both times are kept. Returns
        how many milliseconds apart the two OKs were. Each try on a site of its own (a port of
        its own), whose storage holds nothing yet."""
        server = browser.Server(browser.SITE)
        self.addCleanup(server.stop)
        for window, name in zip(windows, mine):
            page.turn_to(window)
            page.open(server.url)
            self.won_and_named(page, name)
        at = time.time() * 1000 + 600
        for window in windows:
            page.turn_to(window)
            page.js(OK_AT, at)
        fired = []
        for window in windows:
            page.turn_to(window)
            browser.wait_until(lambda: page.open_dialog() is None, "the name entry to close")
            fired.append(page.js("return window.zelvoOkAt;"))
        time.sleep(1)
        page.turn_to(windows[0])
        page.reload()
        shown = names(self.results(page))
        self.assertEqual(sorted(shown[:2]), sorted(mine), "the OKs %r ms apart" % fired)
        self.assertEqual(shown[2:], [records.DEFAULT_NAME.decode()] * 8)
        return abs(fired[0] - fired[1])

    def test_two_windows_oked_at_the_same_moment_keep_both_times(self):
        self.same_moment(SAME_MOMENT_ROUNDS, locks=True)

    def test_without_web_locks_the_transaction_alone_keeps_both_times(self):
        self.same_moment(NO_LOCKS_ROUNDS, locks=False)

    def test_a_browser_killed_just_after_the_names_ok_has_the_time_when_started_again(self):
        first = self.browser()
        first.fix_clock(1)
        first.open(self.server.url)
        self.won_and_named(first, "Kept")
        first.key("Enter")
        time.sleep(KILLED_AFTER)
        first.kill()
        again = self.browser(profile=first.profile)
        again.open(self.server.url)
        self.assertEqual(self.results(again)[0][0], "Kept")
        self.assertEqual(names(browser.stored_rows(again))[:1], [b"Kept"])

    def test_a_full_storage_says_so_at_once_and_download_gives_the_new_time(self):
        page = self.page(seconds=1)
        page.store(TABLE_FILE)
        # From the next page on, the storage takes nothing more: each write fails as a full
        # storage fails it.
        page.before_each_page(FULL_STORAGE)
        page.reload()
        self.won_and_named(page, "Winner")
        page.key("Enter")
        page.wait_dialog("not-stored")
        caption, texts = page.dialog_texts("not-stored")
        self.assertEqual(caption, "Zelvo")
        self.assertIn("did not store the best times", texts[0])
        self.assertEqual(texts[1:], ["Download records.dat", "OK"])
        page.driver.find_element("id", "not-stored-download").click()
        downloaded = os.path.join(page.downloads, "records.dat")
        browser.wait_until(lambda: os.path.exists(downloaded) and os.path.getsize(downloaded),
                           "records.dat to be downloaded")
        with open(downloaded, "rb") as f:
            rows = records.table_of(records.decode(f.read()))
        self.assertEqual([name for _, name, _ in rows][:3], [b"Winner", b"Ada", b"Linus"])
        page.key("Escape")
        browser.wait_until(lambda: page.open_dialog() is None, "the message to close")
        self.assertEqual(page.stored(), TABLE_FILE)  # nothing stored, the old table whole
        # The time stays for the rest of the visit, a new run's (after Esc) included.
        self.assertEqual(names(self.results(page))[:3], ["Winner", "Ada", "Linus"])
        page.key("Escape")
        browser.wait_until(lambda: page.open_dialog() is None, "the run to end")
        self.assertEqual(names(self.results(page))[:3], ["Winner", "Ada", "Linus"])

    def test_a_table_an_older_page_kept_is_moved_byte_for_byte(self):
        page = self.page()
        page.store_legacy(TABLE_FILE)
        page.reload()
        browser.wait_until(lambda: page.stored() == TABLE_FILE, "the table moved")
        self.assertIsNone(page.legacy_stored())
        self.assertEqual(self.results(page)[:2], [("Ada", 13), ("Linus", 266)])
        page.key("Escape")
        page.reload()
        self.assertEqual(page.stored(), TABLE_FILE)


if __name__ == "__main__":
    browser.unittest.main()
