"""What the native program's window shows a desktop, and what window managers do with it: its
icon at every size the artwork draws (_NET_WM_ICON, pixel for pixel); under openbox, the
Minimise button normal again once the window is restored, lit again only when the pointer
leaves it and comes back; and on a bare display, under openbox and under icewm, a drag that
follows the pointer until the button's release and no further, and a press released where it
was made moving nothing."""

import glob
import os
import time

from Xlib import X, display as xlib_display

import harness
from harness import images, native, places, screen

ICONS = places.ICONS


def published_icons(window):
    """The icons _NET_WM_ICON holds, by size: {(width, height): [ARGB pixel, ...]}."""
    dpy = xlib_display.Display()
    try:
        prop = dpy.create_resource_object("window", window).get_full_property(
            dpy.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
    finally:
        dpy.close()
    values = list(prop.value) if prop else []
    icons = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        icons[(width, height)] = values[2:2 + width * height]
        values = values[2 + width * height:]
    return icons


def argb_pixels(path):
    with images.Image.open(path) as image:
        return [a << 24 | r << 16 | g << 8 | b for r, g, b, a in image.convert("RGBA").getdata()]


class IconTest(native.TestCase):

    def test_the_window_icon_at_every_size_of_the_artwork(self):
        game = self.start_game()
        icons = harness.wait_until(lambda: published_icons(game.window), "the window's _NET_WM_ICON")
        pictures = sorted(glob.glob(os.path.join(ICONS, "*", "apps", "zelvo.png")))
        sizes = {tuple(int(n) for n in os.path.relpath(p, ICONS).split(os.sep)[0].split("x")): p
                 for p in pictures}
        self.assertEqual(sorted(sizes), [(s, s) for s in (16, 32, 48, 64, 128, 256)])
        self.assertEqual(sorted(icons), sorted(sizes))
        for size, picture in sizes.items():
            self.assertEqual(icons[size], argb_pixels(picture), "the %dx%d icon" % size)


class OpenboxTest(native.TestCase):

    WINDOW_MANAGER = True

    def shown(self, game, name):
        """Which image of a button the screen shows: "normal", "hover" or None."""
        (left, top, right, bottom), _ = harness.BUTTONS[name]
        x, y = game.screen_point(left, top)
        image = harness.steady_grab(self.display, (x, y, x + right - left, y + bottom - top))
        normal, hover = self.skin.buttons[name]
        return "normal" if image == normal else "hover" if image == hover else None

    def test_a_restored_window_shows_its_minimise_button_normal(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        self.hover(game, *harness.button_centre("minimise"))
        harness.wait_until(lambda: self.shown(game, "minimise") == "hover", "the Minimise button lit")
        self.click(game, *harness.button_centre("minimise"))
        harness.wait_until(lambda: screen.map_state(game.window) == "IsUnMapped",
                          "the minimised window to be unmapped")
        screen.activate(game.window)
        harness.wait_until(lambda: screen.map_state(game.window) == "IsViewable",
                          "the window to be mapped again")
        game.refresh_origin()
        # The pointer is still on the button: the repaint shows it normal, and so it stays.
        self.assertEqual(self.display.pointer_position(), game.screen_point(*harness.button_centre("minimise")))
        self.assertEqual(self.shown(game, "minimise"), "normal")
        x, y = harness.button_centre("minimise")
        self.hover(game, x + 1, y)
        self.assertEqual(self.shown(game, "minimise"), "normal")
        # Leaving it and coming back lights it again.
        self.hover(game, *harness.FREE_SPOT)
        self.hover(game, x, y)
        harness.wait_until(lambda: self.shown(game, "minimise") == "hover", "the Minimise button lit again")


class IcewmScreen(screen.Screen):
    """A screen of the test's own looked after by icewm."""

    def __init__(self, _window_manager):
        super().__init__("icewm")


class Drags:
    """Dragging the window by a spot that is not a button, under the class's window manager."""

    def settled_origin(self, game):
        """The window's place once it has stopped moving."""
        last = None
        while True:
            time.sleep(0.3)
            now = game.refresh_origin()
            if now == last:
                return now
            last = now

    def test_a_press_released_in_place_moves_nothing(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        x0, y0 = self.settled_origin(game)
        x, y = game.screen_point(*harness.FREE_SPOT)
        self.pointer.move(x, y)
        # A click, a press and release as quick as they come, a double and a triple click.
        for quick in (["click", 1], ["mousedown", 1, "mouseup", 1],
                      ["click", "--repeat", 2, "--delay", 60, 1],
                      ["click", "--repeat", 3, "--delay", 40, 1]):
            screen.xdotool(*quick)
            time.sleep(0.3)
        # The pointer goes on without the button: the window stays.
        self.pointer.move(x + 50, y + 40)
        self.pointer.move(x + 90, y + 60)
        self.assertEqual(self.settled_origin(game), (x0, y0))

    def test_a_drag_ends_on_the_release(self):
        game = self.start_game()
        self.wait_idle_picture(game)
        x0, y0 = self.settled_origin(game)
        x, y = game.screen_point(*harness.FREE_SPOT)
        self.pointer.press(x, y)
        for step in range(1, 5):
            self.pointer.move(x + 10 * step, y + 8 * step)
        self.pointer.release()
        harness.wait_until(lambda: game.refresh_origin() == (x0 + 40, y0 + 32), "the window to follow the pointer")
        self.pointer.move(x + 90, y + 60)
        self.assertEqual(self.settled_origin(game), (x0 + 40, y0 + 32))


class BareDragTest(Drags, native.TestCase):
    WINDOW_MANAGER = False


class OpenboxDragTest(Drags, native.TestCase):
    WINDOW_MANAGER = True


class IcewmDragTest(Drags, native.TestCase):
    SCREEN = IcewmScreen


if __name__ == "__main__":
    harness.main()
