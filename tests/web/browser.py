"""The web page's harness: the built site served on 127.0.0.1, a fresh headless Chromium driven
through its driver (selenium) and the DevTools protocol, the page looked at through screenshots
in the screen's own pixels, and records.dat's bytes read from the page's storage.

The site comes from ZELVO_SITE (by default build/web/site); Chromium and its driver are found on
PATH, or named by ZELVO_CHROMIUM and ZELVO_CHROMEDRIVER.
"""

import base64
import functools
import http.server
import io
import math
import os
import shutil
import sys
import tempfile
import threading
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests"))

import harness  # noqa: E402  (the skin and the board as the desktop programs' tests read them)
from harness import images, puzzle, records  # noqa: E402

SITE = os.environ.get("ZELVO_SITE") or os.path.join(ROOT, "build", "web", "site")
TIMEOUT = float(os.environ.get("ZELVO_WEB_TIMEOUT", "30"))
STORAGE_KEY = "zelvo/records.dat"

# The two kinds of screen the page is tested on: a desktop's window, and a phone 360 x 640 CSS
# pixels with three screen pixels to each and a touch screen.
DESKTOP = {"width": 1024, "height": 768}
PHONE = {"width": 360, "height": 640, "pixelRatio": 3.0, "touch": True}

wait_until = functools.partial(harness.wait_until, timeout=TIMEOUT)


def find_program(variable, *names):
    named = os.environ.get(variable)
    if named:
        return named
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise unittest.SkipTest("no %s on PATH (set %s)" % (" or ".join(names), variable))


class Server:
    """A folder served over http on 127.0.0.1, on a free port, until stop()."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.thread.is_alive():
            self.httpd.shutdown()
            self.thread.join()
        self.httpd.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Browser:
    """One headless Chromium with a profile of its own, a desktop's or a phone's screen."""

    def __init__(self, screen=DESKTOP):
        self.profile = tempfile.mkdtemp(prefix="zelvo-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = find_program("ZELVO_CHROMIUM", "chromium", "chromium-browser")
        for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + self.profile,
                     "--hide-scrollbars", "--force-color-profile=srgb"):
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        self._box = None
        self.phone = "touch" in screen
        if self.phone:
            options.add_experimental_option("mobileEmulation", {"deviceMetrics": screen})
        else:
            options.add_argument("--window-size=%d,%d" % (screen["width"], screen["height"]))
        options.add_experimental_option("prefs", {"download.default_directory": self.downloads})
        service = Service(find_program("ZELVO_CHROMEDRIVER", "chromedriver"))
        self.driver = webdriver.Chrome(options=options, service=service)
        self.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=self.downloads)
        self.screen = screen
        self.clock = None
        self._prepare_tab()

    def _prepare_tab(self):
        if not self.phone:
            # The page's own size, whatever the window's frame takes.
            self.cdp("Emulation.setDeviceMetricsOverride", width=self.screen["width"],
                     height=self.screen["height"], deviceScaleFactor=1, mobile=False)
        if self.clock is not None:
            self.cdp("Page.addScriptToEvaluateOnNewDocument",
                     source="Date.now = () => %d;" % (self.clock * 1000))

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, method, **params):
        return self.driver.execute_cdp_cmd(method, params)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    # --- the page ---------------------------------------------------------------------------

    def fix_clock(self, seconds):
        """From the next page loaded on, in this tab and those opened later, the calendar clock
        says `seconds` since 1970."""
        self.clock = seconds
        self._prepare_tab()

    def open(self, url):
        self.driver.get(url)
        self.wait_ready()

    def reload(self):
        self.driver.refresh()
        self.wait_ready()

    def new_tab(self, url):
        """Opens `url` in a second tab and turns to it; returns the first tab's handle."""
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self._prepare_tab()
        self.open(url)
        return first

    def turn_to(self, handle):
        self.driver.switch_to.window(handle)
        self.cdp("Page.bringToFront")

    def wait_ready(self):
        self._box = None
        wait_until(lambda: self.js("return 'ready' in document.documentElement.dataset"),
                   "the page drawing its first frame")

    def canvas_box(self):
        """The canvas's place in CSS pixels (left, top, width, height), and the page's ratio
        of screen pixels to CSS pixels."""
        if not self._box:
            box = self.js("const b = document.getElementById('skin').getBoundingClientRect();"
                          "return [b.left, b.top, b.width, b.height, window.devicePixelRatio];")
            self._box = box[:4], box[4]
        return self._box

    def factor(self):
        """Screen pixels to each of the skin's pixels."""
        (_, _, width, _), ratio = self.canvas_box()
        return round(width * ratio / harness.WINDOW_SIZE[0])

    def screenshot(self):
        """The page as shown, in screen pixels."""
        shot = self.cdp("Page.captureScreenshot", format="png")
        with Image.open(io.BytesIO(base64.b64decode(shot["data"]))) as image:
            return images.plain(image)

    def client(self):
        """What the canvas shows, in the skin's pixels, with the enlargement factor: each skin
        pixel must be a square of one colour, or this fails. The browser puts the canvas's
        edges on whole screen pixels, the one below or above where layout placed them."""
        (left, top, _, _), ratio = self.canvas_box()
        factor = self.factor()
        width, height = harness.WINDOW_SIZE
        shot = self.screenshot()
        for x in sorted({math.floor(left * ratio), math.ceil(left * ratio)}):
            for y in sorted({math.floor(top * ratio), math.ceil(top * ratio)}):
                part = images.region(shot, x, y, width * factor, height * factor)
                small = part.resize((width, height), Image.NEAREST)
                if small.resize(part.size, Image.NEAREST) == part:
                    return small, factor
        raise AssertionError("the canvas at %d x is not made of whole %d x %d squares"
                             % (factor, factor, factor))

    def steady_client(self):
        """The canvas once two screenshots in a row agree."""
        def same():
            a = self.client()[0]
            b = self.client()[0]
            return b if a == b else None
        return wait_until(same, "the canvas to hold still")

    # --- the pointer, touch and keys -----------------------------------------------------------

    def page_point(self, x, y):
        """The centre of skin pixel (x, y) in CSS pixels."""
        (left, top, width, height), _ = self.canvas_box()
        return (left + (x + 0.5) * width / harness.WINDOW_SIZE[0],
                top + (y + 0.5) * height / harness.WINDOW_SIZE[1])

    def mouse(self, kind, x, y, **extra):
        px, py = self.page_point(x, y)
        self.cdp("Input.dispatchMouseEvent", type=kind, x=px, y=py, **extra)

    def hover(self, x, y):
        self.mouse("mouseMoved", x, y)

    def click(self, x, y):
        self.hover(x, y)
        self.mouse("mousePressed", x, y, button="left", buttons=1, clickCount=1)
        self.mouse("mouseReleased", x, y, button="left", buttons=0, clickCount=1)

    def tap(self, x, y):
        px, py = self.page_point(x, y)
        self.cdp("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[{"x": px, "y": py}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def press(self, x, y):
        """A click with the mouse, or a tap on a phone."""
        if self.phone:
            self.tap(x, y)
        else:
            self.click(x, y)

    KEYS = {"Escape": 27, "Enter": 13, "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39,
            "ArrowDown": 40, "Tab": 9, "F2": 113, "n": 78}

    def key(self, name):
        code = self.KEYS[name]
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                     windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
        if name == "Enter":
            self.cdp("Input.dispatchKeyEvent", type="char", text="\r", key="Enter")

    def tab(self):
        """Tab: the browser moves the focus to the next control."""
        self.key("Tab")

    def type(self, text):
        self.cdp("Input.insertText", text=text)

    # --- the page's dialogs and storage --------------------------------------------------------

    def open_dialog(self):
        """The id of the open dialog on top, or None."""
        return self.js("const open = [...document.querySelectorAll('dialog[open]')];"
                       "return open.length ? open[open.length - 1].id : null;")

    def wait_dialog(self, name):
        return wait_until(lambda: self.open_dialog() == name, "the %s dialog" % name)

    def dialog_texts(self, name):
        """The dialog's caption, and every other text in it, in order."""
        return tuple(self.js("const d = document.getElementById(arguments[0]);"
                       "return [d.querySelector('header span').textContent,"
                       " [...d.querySelectorAll('legend, p, td, button:not(.close)')]"
                       "   .map(e => e.textContent)];", name))

    def open_file(self, path):
        """Opens a file with the page's "Open records.dat"."""
        self.driver.find_element("id", "open").send_keys(path)

    def stored(self):
        """records.dat's bytes as the page keeps them, or None."""
        value = self.js("return localStorage.getItem(arguments[0]);", STORAGE_KEY)
        return None if value is None else base64.b64decode(value)

    def store(self, data):
        self.js("localStorage.setItem(arguments[0], arguments[1]);", STORAGE_KEY,
                base64.b64encode(data).decode() if isinstance(data, bytes) else data)


class PageTest(unittest.TestCase):
    """A test with the site served, and browsers that end with it."""

    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(SITE, "index.html")):
            raise AssertionError("no site at %s: build it with the web preset" % SITE)
        cls.skin = harness.Skin()

    def setUp(self):
        self.server = Server(SITE)
        self.addCleanup(self.server.stop)

    def browser(self, screen=DESKTOP):
        b = Browser(screen)
        self.addCleanup(b.quit)
        return b

    def page(self, screen=DESKTOP, seconds=None):
        """A fresh browser on the page, its clock at `seconds` when given."""
        b = self.browser(screen)
        if seconds is not None:
            b.fix_clock(seconds)
        b.open(self.server.url)
        return b


def idle_picture(skin, lit=None):
    """The window with no game: the background and the five buttons, `lit` highlighted."""
    picture = skin.background.copy()
    for name, ((left, top, _, _), _) in harness.BUTTONS.items():
        normal, hover = skin.buttons[name]
        picture.paste(hover if name == lit else normal, (left, top))
    return picture


def png_rgba(data):
    """A base64 PNG's pixels in RGBA."""
    with Image.open(io.BytesIO(base64.b64decode(data))) as image:
        return image.convert("RGBA")


def wait_board(browser, skin, what="the board"):
    """The board the canvas shows, row by row, once every cell shows a tile or the gap."""
    return wait_until(lambda: harness.read_board(skin, browser.steady_client()), what)


# The arrow key that slides the tile at a cell next to the gap, by where the cell is from the
# gap: the tile right of the gap slides left.
ARROW_FOR = {(1, 0): "ArrowLeft", (-1, 0): "ArrowRight", (0, 1): "ArrowUp", (0, -1): "ArrowDown"}


def new_game(browser, skin, seconds):
    """Presses New game with the clock at `seconds` and checks the scramble of that second."""
    browser.press(*harness.button_centre("new_game"))
    shown = wait_until(lambda: harness.read_board(skin, browser.steady_client()) ==
                       puzzle.scramble(seconds & 0xFFFFFFFF), "the scramble of second %d" % seconds)
    return shown


def win_game(browser, skin, seconds, by="press"):
    """A whole game from New game to the Victory dialog, won by pressing the tiles (clicks, or
    taps on a phone) or by the arrow keys."""
    new_game(browser, skin, seconds)
    way = puzzle.shortest_way_back(puzzle.scramble_path(seconds & 0xFFFFFFFF))
    for board, (col, row) in zip(way, puzzle.clicks_for(way)):
        if by == "keys":
            gap_col, gap_row = puzzle.gap_of(board)
            browser.key(ARROW_FOR[(col - gap_col, row - gap_row)])
        else:
            browser.press(*harness.cell_centre(col, row))
    browser.wait_dialog("victory")


def table_bytes(table):
    """records.dat's bytes for a table of (name bytes, seconds)."""
    return records.encode(records.image_of(table))


def stored_rows(browser):
    """The stored table as (name, seconds) pairs."""
    return [(name, seconds) for _, name, seconds in
            records.table_of(records.decode(browser.stored()))]


def enter_name(browser, name):
    """Types `name` into the open name entry and presses Enter."""
    browser.wait_dialog("name-entry")
    browser.js("document.getElementById('name').value = '';")
    browser.type(name)
    browser.key("Enter")
