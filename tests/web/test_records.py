"""records.dat on the page: its bytes in the browser's storage, kept across a reload and saved
when the run ends; two tabs keeping each other's times; a stored table that cannot be read left
as it is; and the file carried to and from the desktop programs by Download and Open, every file
read as the desktop programs read records.dat."""

import os
import struct
import unittest

import browser
from browser import harness, records

# A table as a desktop program may have written it: a time of 266 seconds (bytes 0A 01 00 00,
# stored with the line-end translation as 0D 0A 01 00 00), a time of 13 (a lone 0D, which is
# data), and a name written over a longer one, whose tail stays after its NUL.
TABLE = ([(b"Ada\0vane", 13), (b"Linus", 266)]
         + [(b"Quorvane", 1000 * k) for k in range(3, 11)])
TABLE_FILE = browser.table_bytes(TABLE)


def damaged(offset, data):
    """TABLE_FILE with `data` written at `offset`."""
    out = bytearray(TABLE_FILE)
    out[offset:offset + len(data)] = data
    return bytes(out)


def shown_rows(image):
    """The Results rows of an image as (name, seconds): each name up to its NUL or 31 bytes, in
    the Windows code page, a control byte shown as a space."""
    rows = []
    for _, name, seconds in records.table_of(image):
        text = "".join(" " if b < 0x20 else bytes([b]).decode("cp1252", "replace") for b in name)
        rows.append((text, seconds))
    return rows


# Files no program of this game wrote as they are, which every program reads alike.
ODD = [
    ("a hundred bytes", TABLE_FILE[:100]),
    ("one byte more", TABLE_FILE + b"\0"),
    ("past the longest file", TABLE_FILE + b"\0" * 400),
    ("a line end alone", TABLE_FILE.replace(b"\r\n", b"\n")),
    ("a name with no end", damaged(2 * records.RECORD_SIZE + 1, b"x" * 32)),
    ("a time below zero", damaged(2 * records.RECORD_SIZE + 1 + records.NAME_SIZE, struct.pack("<i", -5))),
    ("times out of order", damaged(9 * records.RECORD_SIZE + 1 + records.NAME_SIZE, struct.pack("<i", 5))),
    ("not a table at all", b"GIF89a" + bytes(400)),
    ("four hundred bytes", TABLE_FILE + b"\x01" * 40),
    ("a bare line end", damaged(5, b"\n")),
]


class RecordsTest(browser.PageTest):
    def test_the_stored_bytes_are_kept_and_saved_whole(self):
        page = self.page()
        # With nothing stored, closing writes the built-in table.
        page.press(*harness.button_centre("close"))
        browser.wait_until(page.stored, "the table to be stored")
        self.assertEqual(page.stored(), records.DEFAULT_FILE)
        # A stored table plays after a reload, and a save writes the same bytes back.
        page.store(TABLE_FILE)
        page.reload()
        self.assertEqual(self.results(page)[:2], [("Ada", 13), ("Linus", 266)])
        page.forget_stored()
        page.key("Escape")
        browser.wait_until(lambda: page.stored() == TABLE_FILE, "the table saved by Esc")

    def test_closing_ends_the_run(self):
        page = self.page(seconds=1)
        browser.new_game(page, self.skin, 1)
        page.press(*harness.button_centre("close"))
        page.hover(*harness.FREE_SPOT)
        self.assertEqual(page.steady_client(), browser.idle_picture(self.skin))
        self.assertEqual(page.js("return document.getElementById('skin').style.cursor;"), "default")
        browser.wait_until(lambda: page.stored() == records.DEFAULT_FILE, "the table to be stored")
        # Esc during a game does the same.
        browser.new_game(page, self.skin, 1)
        page.key("Escape")
        self.assertEqual(page.steady_client(), browser.idle_picture(self.skin))

    def test_minimise_and_restore(self):
        page = self.page(seconds=1)
        browser.new_game(page, self.skin, 1)
        page.press(*harness.button_centre("minimise"))
        self.assertTrue(page.js("return document.getElementById('skin').hidden;"))
        page.driver.find_element("id", "restore").click()
        page.hover(*harness.FREE_SPOT)
        shown = page.steady_client()
        self.assertEqual(harness.read_board(self.skin, shown), browser.puzzle.scramble(1))

    def test_two_tabs_keep_each_others_times(self):
        page = self.page(seconds=1)
        first = page.new_tab(self.server.url)
        second = page.driver.current_window_handle
        page.turn_to(first)
        browser.win_game(page, self.skin, 1)
        page.key("Enter")
        browser.enter_name(page, "One")
        browser.wait_until(lambda: page.open_dialog() is None, "the name entry to close")
        page.turn_to(second)
        page.wait_ready()
        browser.win_game(page, self.skin, 1)
        page.key("Enter")
        browser.enter_name(page, "Two")
        browser.wait_until(lambda: page.open_dialog() is None, "the name entry to close")
        # Stored once the second tab's transaction is committed.
        browser.wait_until(lambda: sorted(name for name, _ in browser.stored_rows(page)[:2])
                           == [b"One", b"Two"], "both times stored")
        names = [name for name, _ in browser.stored_rows(page)]
        self.assertEqual(sorted(names[:2]), [b"One", b"Two"])
        self.assertEqual(names[2:], [b"Quorvane"] * 8)
        page.turn_to(first)
        self.assertEqual(sorted(name for name, _ in self.results(page)[:2]), ["One", "Two"])

    def test_an_unreadable_stored_table_is_left_as_it_is(self):
        for where in ("IndexedDB", "an older page's localStorage"):
            with self.subTest(where):
                page = self.page()
                if where == "IndexedDB":
                    page.store("not a file's bytes")
                else:
                    page.store_legacy("not base64 at all!")
                page.reload()
                self.assertEqual(self.results(page), [("Quorvane", 1000 * k) for k in range(1, 11)])
                page.press(*harness.button_centre("close"))
                page.wait_ready()
                page.reload()
                if where == "IndexedDB":
                    self.assertEqual(page.stored_value(), {"other": "not a file's bytes"})
                else:
                    self.assertEqual(page.legacy_stored(), "not base64 at all!")
                    self.assertIsNone(page.stored_value())

    def test_download_and_open_carry_the_same_bytes(self):
        page = self.page()
        page.store(TABLE_FILE)
        page.reload()
        page.driver.find_element("id", "download").click()
        downloaded = os.path.join(page.downloads, "records.dat")
        browser.wait_until(lambda: os.path.exists(downloaded) and os.path.getsize(downloaded),
                           "records.dat to be downloaded")
        with open(downloaded, "rb") as f:
            self.assertEqual(f.read(), TABLE_FILE)

        other = self.page()
        other.open_file(downloaded)
        browser.wait_until(lambda: other.stored() == TABLE_FILE, "the opened table to be stored")
        self.assertEqual(self.results(other)[:2], [("Ada", 13), ("Linus", 266)])

        # Every file is a table, as records.dat is to the desktop programs: its first bytes
        # (as many as a read takes) laid over the built-in table, shown as they are, stored as
        # opened, and written back (Download) as a desktop program writes the table it read.
        for what, data in ODD:
            with self.subTest(what):
                path = os.path.join(other.profile, "odd.dat")
                with open(path, "wb") as f:
                    f.write(data)
                other.open_file(path)
                kept = data[:2 * records.IMAGE_SIZE]
                browser.wait_until(lambda: other.stored() == kept, "the opened file to be stored")
                self.assertIsNone(other.open_dialog(), "no refusal")
                image = records.decode(kept)
                self.assertEqual(self.results(other), shown_rows(image))
                for name in os.listdir(other.downloads):
                    os.remove(os.path.join(other.downloads, name))
                other.driver.find_element("id", "download").click()
                path = os.path.join(other.downloads, "records.dat")
                browser.wait_until(lambda: os.path.exists(path) and os.path.getsize(path),
                                   "records.dat to be downloaded")
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), records.encode(image))

if __name__ == "__main__":
    unittest.main()
