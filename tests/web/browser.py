"""The web page's harness: the built site served on 127.0.0.1, a fresh browser driven through its
WebDriver (selenium): headless Chromium (and its DevTools protocol), or WebKitGTK, the engine of
Safari, through Debian's WebKitWebDriver on a virtual display of its own. The page is looked at
through screenshots in the screen's own pixels, and records.dat's bytes read from the page's
storage.

ZELVO_WEB_ENGINE names the engine (chromium, the default, or webkit). The site comes from
ZELVO_SITE (by default build/web/site); Chromium and its driver are found on PATH, or named by
ZELVO_CHROMIUM and ZELVO_CHROMEDRIVER; WebKitGTK's driver and browser by ZELVO_WEBKITDRIVER and
ZELVO_MINIBROWSER.
"""

import base64
import functools
import http.server
import io
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import warnings

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.file_detector import UselessFileDetector
from selenium.webdriver.webkitgtk.service import Service as WebKitService

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests"))

import harness  # noqa: E402  (the skin and the board as the desktop programs' tests read them)
from harness import images, puzzle, records  # noqa: E402

SITE = os.environ.get("ZELVO_SITE") or os.path.join(ROOT, "build", "web", "site")
TIMEOUT = float(os.environ.get("ZELVO_WEB_TIMEOUT", "30"))
# Where the page keeps records.dat's bytes: IndexedDB's database "zelvo", its object store
# "files", under the key "records.dat"; and where an older page kept them in base64.
STORAGE_KEY = "zelvo/records.dat"
# Reads (with arguments[0] null) or writes the stored value, then calls back with it.
_STORED_SCRIPT = """
const done = arguments[arguments.length - 1], value = arguments[0], write = arguments[1];
const request = indexedDB.open("zelvo", 1);
request.onupgradeneeded = () => request.result.createObjectStore("files");
request.onerror = () => done({error: String(request.error)});
request.onsuccess = () => {
  const database = request.result;
  const transaction = database.transaction("files", write ? "readwrite" : "readonly");
  const files = transaction.objectStore("files");
  let found;
  if (write === "delete") files.delete("records.dat");
  else if (write) files.put(typeof value === "string" ? value : new Uint8Array(value), "records.dat");
  else files.get("records.dat").onsuccess = (event) => { found = event.target.result; };
  transaction.oncomplete = () => {
    database.close();
    if (found === undefined) done(null);
    else if (found instanceof Uint8Array) done({bytes: Array.from(found)});
    else done({other: String(found)});
  };
  transaction.onabort = () => done({error: String(transaction.error)});
};
"""
ENGINE = os.environ.get("ZELVO_WEB_ENGINE", "chromium")
# Debian's selenium warns of its own capabilities' names at every start.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="selenium")
if ENGINE not in ("chromium", "webkit"):
    raise SystemExit("ZELVO_WEB_ENGINE is chromium or webkit, not %r" % ENGINE)

# The two kinds of screen the page is tested on: a desktop's window, and a phone 360 x 640 CSS
# pixels with three screen pixels to each and a touch screen. (WebKitGTK has the phone's size
# and pixel ratio, not its touch screen: its driver's touches are mouse events.)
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
    """A folder served over http on 127.0.0.1, on a free port, until stop(). It notes the path of
    every request (`requests`), sends `headers` with every answer, and serves whatever folder
    `folder` names at the time (a test may put a new release in its place)."""

    def __init__(self, folder, headers=None):
        self.folder = folder
        self.headers = dict(headers or {})
        self.requests = []
        server = self

        class Handler(_QuietHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=server.folder, **kwargs)

            def send_head(self):
                # The folder of the moment, whenever the browser opened the connection.
                self.directory = server.folder
                server.requests.append(self.path)
                return super().send_head()

            def end_headers(self):
                for name, value in server.headers.items():
                    self.send_header(name, value)
                super().end_headers()

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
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


class _Browser:
    """What both engines' browsers do alike, through the page's own script and WebDriver: one
    browser with a profile of its own, on a desktop's or a phone's screen."""

    engine = None
    # Whether a press is a finger's (a phone's touch screen, where the engine has one).
    touch = False

    def __init__(self, screen, profile=None):
        """`profile`: the profile folder of an earlier browser to start on again, which the
        caller then removes; a fresh one by default."""
        self.screen = screen
        self.phone = "pixelRatio" in screen
        self.clock = None
        self.scripts = []
        self.killed = False
        self._box = None
        self.owns_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="zelvo-%s-" % self.engine)
        self.downloads = os.path.join(self.profile, "downloads")
        os.makedirs(self.downloads, exist_ok=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def cdp(self, method, **params):
        raise unittest.SkipTest("%s has no DevTools protocol" % self.engine)

    # --- the page ---------------------------------------------------------------------------

    def open(self, url):
        self.driver.get(url)
        self.wait_ready()

    def reload(self):
        self.driver.refresh()
        self.wait_ready()

    def before_each_page(self, source):
        """Runs `source` in this tab, and in those opened later, before each page's own."""
        self.cdp("Page.addScriptToEvaluateOnNewDocument", source=source)
        self.scripts.append(source)

    def kill(self):
        raise unittest.SkipTest("%s's browser is not killed here" % self.engine)

    def new_tab(self, url, kind="tab"):
        """Opens `url` in a second tab (or `kind` "window", a window) and turns to it; returns
        the first tab's handle."""
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window(kind)
        self._prepare_tab()
        self.open(url)
        return first

    def _prepare_tab(self):
        pass

    def wait_ready(self):
        self._box = None
        wait_until(lambda: self.js("return 'ready' in document.documentElement.dataset"),
                   "the page drawing its first frame")
        # Two frames on: what the page drew is on the screen.
        # (A window the browser does not show has no frames: a moment then.)
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; setTimeout(done, 500);"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));")

    def canvas_box(self):
        """The canvas's place in CSS pixels (left, top, width, height), and the page's ratio
        of screen pixels to CSS pixels, as it is now (a browser may show a bar of its own over
        the page, a download's, and so move it)."""
        box = self.js("const b = document.getElementById('skin').getBoundingClientRect();"
                      "return [b.left, b.top, b.width, b.height, window.devicePixelRatio];")
        return box[:4], box[4]

    def factor(self):
        """Screen pixels to each of the skin's pixels."""
        (_, _, width, _), ratio = self.canvas_box()
        return round(width * ratio / harness.WINDOW_SIZE[0])

    def canvas_on_screen(self):
        """The canvas's first screen pixel (column, row) and its size in screen pixels."""
        (left, top, width, height), ratio = self.canvas_box()
        return (round(left * ratio), round(top * ratio), round(width * ratio), round(height * ratio))

    def client(self):
        """What the canvas shows, in the skin's pixels, with the enlargement factor: the canvas
        must start on the screen pixel its place says, and each skin pixel must be a square of
        one colour, `factor` screen pixels a side, or this fails."""
        x, y, _, _ = self.canvas_on_screen()
        factor = self.factor()
        width, height = harness.WINDOW_SIZE
        part = images.region(self.screenshot(), x, y, width * factor, height * factor)
        small = part.resize((width, height), Image.NEAREST)
        if small.resize(part.size, Image.NEAREST) != part:
            raise AssertionError("the canvas at %d x is not made of whole %d x %d squares"
                                 % (factor, factor, factor))
        return small, factor

    def steady_client(self):
        """The canvas once two screenshots in a row agree, each of whole squares (a screenshot
        may catch a frame of the page between two layouts)."""
        def same():
            try:
                a = self.client()[0]
                b = self.client()[0]
            except AssertionError:
                return None
            return b if a == b else None
        return wait_until(same, "the canvas to hold still, of whole squares")

    # --- the pointer, touch and keys -----------------------------------------------------------

    def page_point(self, x, y):
        """The centre of skin pixel (x, y) in CSS pixels."""
        (left, top, width, height), _ = self.canvas_box()
        return (left + (x + 0.5) * width / harness.WINDOW_SIZE[0],
                top + (y + 0.5) * height / harness.WINDOW_SIZE[1])

    def screen_point(self, column, row):
        """The centre of the screen pixel (column, row) in CSS pixels."""
        ratio = self.canvas_box()[1]
        return (column + 0.5) / ratio, (row + 0.5) / ratio

    def hover(self, x, y):
        self.move_to(*self.page_point(x, y))

    def click(self, x, y):
        self.click_at(*self.page_point(x, y))

    def tap(self, x, y):
        self.tap_at(*self.page_point(x, y))

    def press(self, x, y):
        """A click with the mouse, or a tap on a touch screen."""
        if self.touch:
            self.tap(x, y)
        else:
            self.click(x, y)

    def press_at(self, px, py):
        if self.touch:
            self.tap_at(px, py)
        else:
            self.click_at(px, py)

    KEYS = {"Escape": 27, "Enter": 13, "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39,
            "ArrowDown": 40, "Tab": 9, "F2": 113, "n": 78}
    # Modifier bits, as the DevTools protocol numbers them.
    ALT, CTRL, META, SHIFT = 1, 2, 4, 8
    KEYPAD = 3  # KeyboardEvent.location of the numeric keypad

    def tab(self):
        """Tab: the browser moves the focus to the next control."""
        self.key("Tab")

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

    def stored_value(self):
        """What the page's IndexedDB holds for records.dat: {"bytes": [...]}, {"other": text}
        for a value that is no bytes, or None; once no transaction of the page is under way."""
        wait_until(lambda: self.js("return !('storing' in document.documentElement.dataset);"),
                   "the page's storing to be done")
        found = self.driver.execute_async_script(_STORED_SCRIPT, None, None)
        if found and "error" in found:
            raise AssertionError("IndexedDB: %s" % found["error"])
        return found

    def stored(self):
        """records.dat's bytes as the page keeps them, or None."""
        found = self.stored_value()
        return bytes(found["bytes"]) if found and "bytes" in found else None

    def store(self, data):
        """Puts records.dat's bytes (or, for a text, a value that is no bytes) where the page
        keeps them."""
        value = list(data) if isinstance(data, bytes) else data
        found = self.driver.execute_async_script(_STORED_SCRIPT, value, "put")
        if found and "error" in found:
            raise AssertionError("IndexedDB: %s" % found["error"])

    def forget_stored(self):
        """Removes the stored table, and any an older page kept."""
        self.js("localStorage.removeItem(arguments[0]);", STORAGE_KEY)
        self.driver.execute_async_script(_STORED_SCRIPT, None, "delete")

    def legacy_stored(self):
        """What an older page's localStorage holds for records.dat (base64), or None."""
        return self.js("return localStorage.getItem(arguments[0]);", STORAGE_KEY)

    def store_legacy(self, data):
        """Stores records.dat as an older page did: base64 in localStorage."""
        self.js("localStorage.setItem(arguments[0], arguments[1]);", STORAGE_KEY,
                base64.b64encode(data).decode() if isinstance(data, bytes) else data)


class ChromiumBrowser(_Browser):
    """One headless Chromium; a phone's screen is its mobile emulation, touch screen included."""

    engine = "chromium"

    def __init__(self, screen=DESKTOP, profile=None):
        super().__init__(screen, profile)
        self.touch = screen.get("touch", False)
        options = webdriver.ChromeOptions()
        options.binary_location = find_program("ZELVO_CHROMIUM", "chromium", "chromium-browser")
        for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + self.profile,
                     "--hide-scrollbars", "--force-color-profile=srgb"):
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        if self.phone:
            metrics = {k: screen[k] for k in ("width", "height", "pixelRatio", "touch") if k in screen}
            options.add_experimental_option("mobileEmulation", {"deviceMetrics": metrics})
        else:
            options.add_argument("--window-size=%d,%d" % (screen["width"], screen["height"]))
        options.add_experimental_option("prefs", {"download.default_directory": self.downloads})
        service = Service(find_program("ZELVO_CHROMEDRIVER", "chromedriver"))
        self.driver = webdriver.Chrome(options=options, service=service)
        self.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=self.downloads)
        self._prepare_tab()

    def _prepare_tab(self):
        if not self.phone:
            # The page's own size, whatever the window's frame takes.
            self.cdp("Emulation.setDeviceMetricsOverride", width=self.screen["width"],
                     height=self.screen["height"], deviceScaleFactor=1, mobile=False)
        if self.clock is not None:
            self.cdp("Page.addScriptToEvaluateOnNewDocument",
                     source="Date.now = () => %d;" % (self.clock * 1000))
        for source in self.scripts:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", source=source)

    def quit(self):
        try:
            if not self.killed:
                self.driver.quit()
        finally:
            if self.owns_profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    def kill(self):
        """Kills the browser's own process with SIGKILL, as a crash or a power cut ends it: no
        page is told, nothing is written after. Its driver is ended too."""
        driver_pid = self.driver.service.process.pid
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, ValueError, IndexError):
                continue
            if parent == driver_pid:
                os.kill(int(entry), signal.SIGKILL)
        self.killed = True
        try:
            self.driver.quit()
        except Exception:  # noqa: BLE001 (its browser is gone)
            pass

    def cdp(self, method, **params):
        return self.driver.execute_cdp_cmd(method, params)

    def fix_clock(self, seconds):
        """From the next page loaded on, in this tab and those opened later, the calendar clock
        says `seconds` since 1970."""
        self.clock = seconds
        self._prepare_tab()

    def turn_to(self, handle):
        self.driver.switch_to.window(handle)
        self.cdp("Page.bringToFront")

    def screenshot(self):
        """The page as shown, in screen pixels."""
        shot = self.cdp("Page.captureScreenshot", format="png")
        with Image.open(io.BytesIO(base64.b64decode(shot["data"]))) as image:
            return images.plain(image)

    def mouse(self, kind, px, py, **extra):
        self.cdp("Input.dispatchMouseEvent", type=kind, x=px, y=py, **extra)

    def move_to(self, px, py):
        self.mouse("mouseMoved", px, py)

    def click_at(self, px, py):
        self.move_to(px, py)
        self.mouse("mousePressed", px, py, button="left", buttons=1, clickCount=1)
        self.mouse("mouseReleased", px, py, button="left", buttons=0, clickCount=1)

    def tap_at(self, px, py):
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name, modifiers=0, location=0):
        code = self.KEYS[name]
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", type=kind, key=name, code=name, modifiers=modifiers,
                     location=location, windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
        if name == "Enter" and not modifiers:
            self.cdp("Input.dispatchKeyEvent", type="char", text="\r", key="Enter")

    def type(self, text):
        self.cdp("Input.insertText", text=text)


class WebKitBrowser(_Browser):
    """One WebKitGTK browser (Debian's MiniBrowser, in its automation mode, full screen: no
    toolbar) through WebKitWebDriver, on an Xvfb screen of its own with its own HOME; a phone's
    pixel ratio is GTK's scale of that screen (whole ratios only)."""

    engine = "webkit"

    def __init__(self, screen=DESKTOP):
        super().__init__(screen)
        ratio = screen.get("pixelRatio", 1)
        if ratio != int(ratio):
            raise unittest.SkipTest("WebKitGTK shows whole pixel ratios only, not %g" % ratio)
        self.home = os.path.join(self.profile, "home")
        # Its downloads where the tests look for them.
        os.makedirs(os.path.join(self.home, ".config"))
        with open(os.path.join(self.home, ".config", "user-dirs.dirs"), "w") as f:
            f.write('XDG_DOWNLOAD_DIR="%s"\n' % self.downloads)
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   GDK_SCALE=str(int(ratio)), GDK_BACKEND="x11", NO_AT_BRIDGE="1")
        env.pop("WAYLAND_DISPLAY", None)
        self.xvfb = None
        self.service = None
        self.driver = None
        try:
            env["DISPLAY"] = self._start_screen(screen, int(ratio))
            self.service = WebKitService(find_program("ZELVO_WEBKITDRIVER", "WebKitWebDriver"), env=env,
                                         log_path=os.path.join(self.profile, "driver.log"))
            self.service.start()
            options = webdriver.WebKitGTKOptions()
            options.binary_location = find_program(
                "ZELVO_MINIBROWSER", "MiniBrowser",
                "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
                "/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
            options.add_argument("--automation")
            options.add_argument("--full-screen")
            self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
            # Files are named to the browser on this machine, not sent to it.
            self.driver.file_detector = UselessFileDetector()
            self.driver.set_window_rect(x=0, y=0, width=screen["width"], height=screen["height"])
        except BaseException:
            self.quit()
            raise

    def _start_screen(self, screen, scale):
        """A fresh Xvfb that picks its own display number, large enough for the screen."""
        width = max(1280, screen["width"] * scale + 64)
        height = max(1024, screen["height"] * scale + 64)
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise AssertionError("Xvfb did not start")
                number += chunk
        return ":" + number.decode().strip()

    def quit(self):
        try:
            if self.driver is not None:
                self.driver.quit()
        finally:
            self.driver = None
            if self.service is not None:
                self.service.stop()
                self.service = None
            if self.xvfb is not None:
                self.xvfb.terminate()
                self.xvfb.wait()
                self.xvfb = None
            shutil.rmtree(self.profile, ignore_errors=True)

    def fix_clock(self, seconds):
        """From now on, on every page this browser loads, the calendar clock says `seconds`
        since 1970 (set as each page is ready: the game reads the clock at New game)."""
        self.clock = seconds
        if self.driver.current_url.startswith("http"):
            self._set_clock()

    def _set_clock(self):
        if self.clock is not None:
            self.js("Date.now = () => %d;" % (self.clock * 1000))

    def wait_ready(self):
        super().wait_ready()
        self._set_clock()

    def new_tab(self, url, kind="tab"):
        raise unittest.SkipTest("WebKitGTK's driver opens a second page only in a window of its own, "
                                "which never hides the first: no tab is turned away from")

    def turn_to(self, handle):
        self.driver.switch_to.window(handle)

    def screenshot(self):
        """The page as shown, in screen pixels."""
        with Image.open(io.BytesIO(self.driver.get_screenshot_as_png())) as image:
            return images.plain(image)

    def _pointer(self, px, py, *steps):
        actions = ActionBuilder(self.driver, mouse=PointerInput("mouse", "mouse"))
        actions.pointer_action.move_to_location(int(round(px - 0.5)), int(round(py - 0.5)))
        for step in steps:
            getattr(actions.pointer_action, step)()
        actions.perform()

    def move_to(self, px, py):
        self._pointer(px, py)

    def click_at(self, px, py):
        self._pointer(px, py, "pointer_down", "pointer_up")

    def tap_at(self, px, py):
        raise unittest.SkipTest("WebKitGTK's driver has no touch screen")

    MODIFIER_KEYS = ((_Browser.SHIFT, Keys.SHIFT), (_Browser.CTRL, Keys.CONTROL),
                     (_Browser.ALT, Keys.ALT), (_Browser.META, Keys.META))
    NAMED = {"Escape": Keys.ESCAPE, "Enter": Keys.ENTER, "ArrowLeft": Keys.ARROW_LEFT,
             "ArrowUp": Keys.ARROW_UP, "ArrowRight": Keys.ARROW_RIGHT, "ArrowDown": Keys.ARROW_DOWN,
             "Tab": Keys.TAB, "F2": Keys.F2, "n": "n"}

    def key(self, name, modifiers=0, location=0):
        if location:
            raise unittest.SkipTest("WebKitGTK's driver has no keypad arrows")
        chain = ActionChains(self.driver)
        held = [key for bit, key in self.MODIFIER_KEYS if modifiers & bit]
        for key in held:
            chain.key_down(key)
        chain.key_down(self.NAMED[name]).key_up(self.NAMED[name])
        for key in reversed(held):
            chain.key_up(key)
        chain.perform()

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()


Browser = ChromiumBrowser if ENGINE == "chromium" else WebKitBrowser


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

    def browser(self, screen=DESKTOP, profile=None):
        b = Browser(screen, profile) if profile else Browser(screen)
        self.addCleanup(b.quit)
        return b

    def page(self, screen=DESKTOP, seconds=None):
        """A fresh browser on the page, its clock at `seconds` when given."""
        b = self.browser(screen)
        if seconds is not None:
            b.fix_clock(seconds)
        b.open(self.server.url)
        return b

    def results(self, page):
        """The rows Results shows, as (name, seconds), read from its dialog and closed again."""
        page.press(*harness.button_centre("results"))
        page.wait_dialog("results")
        texts = page.dialog_texts("results")[1]
        page.key("Escape")
        wait_until(lambda: page.open_dialog() is None, "Results to close")
        cells = texts[1:-1]
        return [(cells[k + 1], int(cells[k + 2])) for k in range(0, len(cells), 3)]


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
