"""After one visit the page loads and plays with no server: its service worker keeps the site."""

import unittest

import browser
from browser import harness, puzzle


class OfflineTest(browser.PageTest):
    def test_plays_with_the_server_stopped(self):
        page = self.page(seconds=1)
        browser.wait_until(lambda: page.js("return navigator.serviceWorker.controller !== null;"),
                           "the service worker to keep the site")
        self.server.stop()
        page.reload()
        self.assertEqual(page.client()[0], browser.idle_picture(self.skin))
        browser.new_game(page, self.skin, 1)
        page.press(*harness.cell_centre(1, 1))
        browser.wait_until(lambda: harness.read_board(self.skin, page.steady_client())
                           == puzzle.slide(puzzle.scramble(1), 1, 1), "the move")

    def test_the_manifest_names_the_icons(self):
        page = self.page()
        manifest = page.js("return fetch('manifest.json').then(r => r.json());")
        self.assertEqual(manifest["name"], "Zelvo")
        self.assertEqual(manifest["display"], "standalone")
        sizes = [icon["sizes"] for icon in manifest["icons"]]
        self.assertEqual(sizes, ["%dx%d" % (n, n) for n in (16, 32, 48, 64, 128, 256)])
        for icon in manifest["icons"]:
            with self.subTest(icon["src"]):
                shown = page.js("return new Promise(done => { const i = new Image();"
                                " i.onload = () => done([i.naturalWidth, i.naturalHeight]);"
                                " i.onerror = () => done(null); i.src = arguments[0]; });",
                                icon["src"])
                self.assertEqual("%dx%d" % tuple(shown), icon["sizes"])


if __name__ == "__main__":
    unittest.main()
