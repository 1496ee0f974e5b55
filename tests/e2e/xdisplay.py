"""The X display the game runs on, read through Xlib and XFixes with ctypes: the screen's
pixels and the pointer's current image."""

import ctypes
import ctypes.util
import os

from images import Image


class _XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short), ("y", ctypes.c_short),
        ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p),
    ]


_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


def _load(name, soname):
    try:
        return ctypes.CDLL(soname)
    except OSError:
        found = ctypes.util.find_library(name)
        if not found:
            raise RuntimeError("the X library %s is not installed (scripts/setup installs it)" % soname)
        return ctypes.CDLL(found)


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
        self._x11 = _load("X11", "libX11.so.6")
        self._xfixes = _load("Xfixes", "libXfixes.so.3")
        x = self._x11
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        f = self._xfixes
        f.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
        f.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
        f.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
        f.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

        self._dpy = x.XOpenDisplay(name.encode())
        if not self._dpy:
            raise RuntimeError("cannot open the X display %s" % name)
        self._root = x.XDefaultRootWindow(self._dpy)
        self.width = x.XDisplayWidth(self._dpy, 0)
        self.height = x.XDisplayHeight(self._dpy, 0)
        event, error = ctypes.c_int(), ctypes.c_int()
        if not f.XFixesQueryExtension(self._dpy, ctypes.byref(event), ctypes.byref(error)):
            raise RuntimeError("the X server has no XFixes extension")
        major, minor = ctypes.c_int(6), ctypes.c_int(0)
        f.XFixesQueryVersion(self._dpy, ctypes.byref(major), ctypes.byref(minor))

    def close(self):
        if self._dpy:
            self._x11.XCloseDisplay(self._dpy)
            self._dpy = None

    def grab(self, x=0, y=0, width=None, height=None):
        """The screen's pixels in a rectangle (the whole screen by default) as an Image."""
        width = self.width - x if width is None else width
        height = self.height - y if height is None else height
        ximage = self._x11.XGetImage(self._dpy, self._root, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not ximage:
            raise RuntimeError("XGetImage failed for %dx%d+%d+%d" % (width, height, x, y))
        try:
            im = ximage.contents
            if im.bits_per_pixel != 32 or im.byte_order != 0:
                raise RuntimeError("unexpected screen format: %d bits per pixel, byte order %d"
                                   % (im.bits_per_pixel, im.byte_order))
            shifts = [_shift(im.red_mask), _shift(im.green_mask), _shift(im.blue_mask)]
            raw = ctypes.string_at(im.data, im.bytes_per_line * height)
            rgb = bytearray(width * height * 3)
            for row in range(height):
                line = raw[row * im.bytes_per_line:row * im.bytes_per_line + width * 4]
                base = row * width * 3
                for channel, shift in enumerate(shifts):
                    rgb[base + channel:base + width * 3:3] = line[shift // 8::4]
            return Image(width, height, bytes(rgb))
        finally:
            self._x11.XDestroyImage(ximage)

    def pointer_image(self):
        """The pointer image the server shows now."""
        cursor = self._xfixes.XFixesGetCursorImage(self._dpy)
        if not cursor:
            raise RuntimeError("XFixesGetCursorImage failed")
        try:
            c = cursor.contents
            argb = []
            for i in range(c.width * c.height):
                v = c.pixels[i] & 0xFFFFFFFF
                argb.append((v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF))
            return PointerImage(c.width, c.height, c.xhot, c.yhot, argb)
        finally:
            self._x11.XFree(cursor)

    def pointer_position(self):
        root, child = ctypes.c_ulong(), ctypes.c_ulong()
        rx, ry, wx, wy = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        mask = ctypes.c_uint()
        self._x11.XQueryPointer(self._dpy, self._root, ctypes.byref(root), ctypes.byref(child),
                                ctypes.byref(rx), ctypes.byref(ry), ctypes.byref(wx),
                                ctypes.byref(wy), ctypes.byref(mask))
        return rx.value, ry.value


def _shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    if shift % 8:
        raise RuntimeError("colour mask not on a byte boundary")
    return shift
