"""The site as a host serves it: a first visit asks for each file once; a new release, with the
host's long cache headers, reaches a returning player by the second load, whole and unmixed;
the page loads nothing but the site's own files (its Content-Security-Policy)."""

import collections
import hashlib
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import browser

# A year: a host that lets every file be kept as it is.
LONG_CACHE = {"Cache-Control": "public, max-age=31536000, immutable"}


def store_name(site):
    with open(os.path.join(site, "sw.js")) as f:
        return re.search(r'const store = "([^"]+)"', f.read()).group(1)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def new_release(folder):
    """The site built again by web/site.cmake from sources whose script, page and style differ
    from this checkout's: each marks the page as the new release. Returns the site's folder."""
    source = os.path.join(folder, "source")
    shutil.copytree(os.path.join(browser.ROOT, "web"), os.path.join(source, "web"))
    for shared in ("resources", "game"):
        os.symlink(os.path.join(browser.ROOT, shared), os.path.join(source, shared))
    web = os.path.join(source, "web")
    with open(os.path.join(web, "zelvo.js"), "a") as f:
        f.write('\ndocument.documentElement.dataset.release = "new";\n')
    with open(os.path.join(web, "zelvo.css"), "a") as f:
        f.write("\nhtml {\n  --release: new;\n}\n")
    with open(os.path.join(web, "index.html")) as f:
        page = f.read()
    with open(os.path.join(web, "index.html"), "w") as f:
        f.write(page.replace("<title>", '<meta name="release" content="new">\n<title>', 1))
    site = os.path.join(folder, "site")
    with open(os.path.join(browser.ROOT, "CMakeLists.txt")) as f:
        summary = re.search(r'DESCRIPTION "([^"]*)"', f.read()).group(1)
    subprocess.run(["cmake", "-DSOURCE=" + source, "-DSUMMARY=" + summary, "-DWASM=" + os.path.join(browser.SITE, "zelvo.wasm"),
                    "-DSITE=" + site, "-DPYTHON=/usr/bin/python3", "-P", os.path.join(web, "site.cmake")],
                   check=True, stdout=subprocess.DEVNULL)
    return site


def kept_stores(page):
    return page.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "caches.keys().then(done, () => done(null));")


def wait_kept(page, store):
    """Until the service worker controls the page with `store` alone, filled."""
    browser.wait_until(lambda: page.js("return navigator.serviceWorker.controller !== null;")
                       and kept_stores(page) == [store], "the service worker to keep %s alone" % store)


class SiteTest(browser.PageTest):
    def test_a_first_visit_asks_for_each_file_once(self):
        self.server.headers = dict(LONG_CACHE)
        page = self.page()
        wait_kept(page, store_name(browser.SITE))
        # What the page asked for itself, up to its service worker: each file once.
        requests = [path.split("?")[0] for path in self.server.requests]
        by_page = requests[:requests.index("/sw.js")]
        self.assertEqual({path: n for path, n in collections.Counter(by_page).items() if n != 1}, {})
        for path in ("/", "/zelvo.js", "/zelvo.css", "/zelvo.wasm", "/pictures.gz"):
            self.assertIn(path, by_page)
        # The service worker keeps the same responses, from the browser's HTTP cache.
        asked = collections.Counter(requests)
        if page.engine == "webkit":
            # WebKitGTK's automation session keeps no HTTP cache for fetches: a fetch that may
            # take any kept response asks the server again. There the worker asks once more.
            # (sw.js is no file the worker keeps: its fetches go to the network.)
            before = len(self.server.requests)
            page.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "fetch('sw.js', {cache: 'force-cache'}).then(() => fetch('sw.js', {cache: 'force-cache'}))"
                ".then(() => done(), () => done());")
            self.assertEqual(self.server.requests[before:], ["/sw.js", "/sw.js"])
            asked = asked - collections.Counter(set(by_page))
        self.assertEqual({path: n for path, n in asked.items() if n != 1}, {})

    def test_a_new_release_runs_by_the_second_load_with_long_cache_headers(self):
        folder = tempfile.mkdtemp(prefix="zelvo-release-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        old = os.path.join(folder, "old")
        shutil.copytree(browser.SITE, old)
        new = new_release(folder)
        self.assertNotEqual(store_name(old), store_name(new))
        for name in ("index.html", "zelvo.js", "zelvo.css"):
            self.assertNotEqual(sha256(os.path.join(old, name)), sha256(os.path.join(new, name)))

        self.server.folder = old
        self.server.headers = dict(LONG_CACHE)
        page = self.page()
        wait_kept(page, store_name(old))
        page.reload()
        self.assertEqual(self.runs_new(page), (False, False, False))

        # The host now serves the new release, every file of it with the same long headers.
        self.server.folder = new
        page.reload()
        wait_kept(page, store_name(new))
        page.reload()
        self.assertEqual(self.runs_new(page), (True, True, True), "script, page and style")
        # Every file the page has is the new release's, byte for byte.
        for name, address in (("index.html", "./"), ("zelvo.js", "zelvo.js"), ("zelvo.css", "zelvo.css"),
                              ("zelvo.wasm", "zelvo.wasm")):
            with self.subTest(name):
                shown = page.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "fetch(arguments[0]).then(r => r.arrayBuffer())"
                    ".then(b => crypto.subtle.digest('SHA-256', b))"
                    ".then(h => done([...new Uint8Array(h)].map(x => x.toString(16).padStart(2, '0')).join('')));",
                    address)
                self.assertEqual(shown, sha256(os.path.join(new, name)))

    def runs_new(self, page):
        """Whether the script, the page and the style shown are the new release's."""
        return (page.js("return document.documentElement.dataset.release === 'new';"),
                page.js("return document.querySelector('meta[name=release]') !== null;"),
                page.js("return getComputedStyle(document.documentElement)"
                        ".getPropertyValue('--release').trim() === 'new';"))

    def test_the_page_loads_and_runs_nothing_but_the_sites_own_files(self):
        page = self.page()
        policy = page.js("return document.querySelector('meta[http-equiv=Content-Security-Policy]').content;")
        # The build filled in every text of the page's head.
        self.assertEqual(page.js("return document.querySelector('meta[name=description]').content;"),
                         "Zelvo: 4 x 4 sliding-tile puzzle against the clock, with a table of the ten best times.")
        self.assertEqual(page.js("return document.title;"), "Zelvo")
        self.assertIn("default-src 'self'", policy)
        self.assertRegex(policy, r"script-src 'self' 'sha256-[A-Za-z0-9+/=]{44}' 'wasm-unsafe-eval'")
        # A script put into the page is not run, and nothing is fetched from another site (the
        # same server by another name is another site).
        page.js("const s = document.createElement('script'); s.textContent = 'window.ran = true;';"
                "document.head.append(s);")
        self.assertIsNone(page.js("return window.ran === true ? true : null;"))
        other = self.server.url.replace("127.0.0.1", "localhost") + "zelvo.js"
        refused = page.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "fetch(arguments[0]).then(() => done(false), () => done(true));", other)
        self.assertTrue(refused)
        # The game itself runs: the core compiled, the pictures drawn.
        self.assertEqual(page.client()[0], browser.idle_picture(self.skin))


if __name__ == "__main__":
    unittest.main()
