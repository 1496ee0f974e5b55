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

    def test_loads_offline_by_every_address_it_is_served_under(self):
        page = self.page()
        browser.wait_until(lambda: page.js("return navigator.serviceWorker.controller !== null;"),
                           "the service worker to keep the site")
        self.server.stop()
        for address in ("", "index.html", "?from=home-screen"):
            with self.subTest(address=address):
                page.open(self.server.url + address)
                self.assertEqual(page.client()[0], browser.idle_picture(self.skin))

    def test_the_manifest_names_the_icons(self):
        page = self.page()
        manifest = page.js("return fetch('manifest.json').then(r => r.json());")
        self.assertEqual(manifest["name"], "Zelvo")
        self.assertEqual(manifest["display"], "standalone")
        # Installed on a phone it turns with the phone.
        self.assertIn(manifest.get("orientation", "any"), ("any", "natural"))
        sizes = [(icon["sizes"], icon["purpose"]) for icon in manifest["icons"]]
        self.assertEqual(sizes, [("%dx%d" % (n, n), "any") for n in (16, 32, 48, 64, 128, 256, 192, 512)]
                         + [("512x512", "maskable")])
        for icon in manifest["icons"]:
            with self.subTest(icon["src"]):
                shown = page.js("return new Promise(done => { const i = new Image();"
                                " i.onload = () => done([i.naturalWidth, i.naturalHeight]);"
                                " i.onerror = () => done(null); i.src = arguments[0]; });",
                                icon["src"])
                self.assertEqual("%dx%d" % tuple(shown), icon["sizes"])

    def test_the_maskable_icon_keeps_the_picture_inside_the_launchers_circle(self):
        # A launcher may cut the icon to the circle of 80 % of its width: everything outside it is
        # the page's plain background, and the picture's corners are inside it.
        from PIL import Image
        with Image.open(browser.os.path.join(browser.SITE, "icons", "zelvo-maskable.png")) as opened:
            icon = opened.convert("RGB")
        self.assertEqual(icon.size, (512, 512))
        background = icon.getpixel((0, 0))
        self.assertEqual(background, (0x2B, 0x2F, 0x33))
        outside = [(x, y) for y in range(0, 512, 4) for x in range(0, 512, 4)
                   if (x - 255.5) ** 2 + (y - 255.5) ** 2 > 204.8 ** 2
                   and icon.getpixel((x, y)) != background]
        self.assertEqual(outside, [])
        self.assertNotEqual(icon.getpixel((256, 256)), background)


if __name__ == "__main__":
    unittest.main()
