"""What the native program's window shows a desktop: its icon at every size the artwork draws
(_NET_WM_ICON, pixel for pixel)."""

import glob
import os

from Xlib import X, display as xlib_display

import native
from native import images

ICONS = os.path.join(native.ROOT, "resources", "icons", "hicolor")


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


class IconTest(native.NativeTestCase):

    def test_the_window_icon_at_every_size_of_the_artwork(self):
        game = self.start_game()
        icons = native.wait_until(lambda: published_icons(game.window), "the window's _NET_WM_ICON")
        pictures = sorted(glob.glob(os.path.join(ICONS, "*", "apps", "zelvo.png")))
        sizes = {tuple(int(n) for n in os.path.relpath(p, ICONS).split(os.sep)[0].split("x")): p
                 for p in pictures}
        self.assertEqual(sorted(sizes), [(s, s) for s in (16, 32, 48, 64, 128, 256)])
        self.assertEqual(sorted(icons), sorted(sizes))
        for size, picture in sizes.items():
            self.assertEqual(icons[size], argb_pixels(picture), "the %dx%d icon" % size)


if __name__ == "__main__":
    native.main()
