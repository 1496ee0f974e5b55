"""The X display the game runs on, read through python-xlib: the screen's pixels (as Pillow
images) and, through XFixes, the pointer's current image."""

import os

from PIL import Image
from Xlib import X, display


class PointerImage:
    """The X pointer as the server shows it: size, hot spot, ARGB pixels (a, r, g, b)."""

    def __init__(self, width, height, hot_x, hot_y, argb):
        self.width = width
        self.height = height
        self.hot_x = hot_x
        self.hot_y = hot_y
        self.argb = argb

    def __repr__(self):
        return "<pointer %dx%d hot (%d, %d)>" % (self.width, self.height, self.hot_x, self.hot_y)


class Display:
    """One connection to $DISPLAY."""

    def __init__(self):
        name = os.environ.get("DISPLAY")
        if not name:
            raise RuntimeError("DISPLAY is not set: the end-to-end tests need an X display "
                               "(scripts/test runs them under xvfb-run)")
        self._dpy = display.Display(name)
        screen = self._dpy.screen()
        self._root = screen.root
        self.width = screen.width_in_pixels
        self.height = screen.height_in_pixels
        if not self._dpy.has_extension("XFIXES"):
            raise RuntimeError("the X server has no XFixes extension")
        self._dpy.xfixes_query_version()
        # The grabs read 32-bit pixels, blue, green and red from the lowest byte up.
        info = self._dpy.display.info
        bits = {f.depth: f.bits_per_pixel for f in info.pixmap_formats}.get(screen.root_depth)
        visual = next(v for d in screen.allowed_depths for v in d.visuals
                      if v.visual_id == screen.root_visual)
        masks = (visual.red_mask, visual.green_mask, visual.blue_mask)
        if bits != 32 or info.image_byte_order != X.LSBFirst or masks != (0xFF0000, 0xFF00, 0xFF):
            raise RuntimeError("unexpected screen format: %s bits per pixel, byte order %d, masks %r"
                               % (bits, info.image_byte_order, masks))

    def close(self):
        if self._dpy:
            self._dpy.close()
            self._dpy = None

    def grab(self, x=0, y=0, width=None, height=None):
        """The screen's pixels in a rectangle (the whole screen by default) as an RGB image."""
        width = self.width - x if width is None else width
        height = self.height - y if height is None else height
        reply = self._root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), reply.data, "raw", "BGRX")

    def pointer_image(self):
        """The pointer image the server shows now."""
        c = self._dpy.xfixes_get_cursor_image(self._root)
        argb = [((v >> 24) & 0xFF, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF)
                for v in c.cursor_image[:c.width * c.height]]
        return PointerImage(c.width, c.height, c.xhot, c.yhot, argb)

    def pointer_position(self):
        pointer = self._root.query_pointer()
        return pointer.root_x, pointer.root_y
