"""Pictures for the end-to-end tests, read and written by Pillow: the skin's .bmp files, its
.cur files with their masks and hot spots, and PNG.

Every picture is a Pillow image in RGB with nothing else attached (no file format, no
palette, no metadata), so two pictures are equal exactly when their sizes and pixels are.
"""

import io
import struct

from PIL import IcoImagePlugin, Image


def plain(image):
    """`image` as RGB pixels and nothing else."""
    rgb = image.convert("RGB")
    return Image.frombytes("RGB", rgb.size, rgb.tobytes())


def region(image, x, y, width, height):
    """The width x height part of `image` at (x, y), which must lie inside it."""
    if x < 0 or y < 0 or x + width > image.width or y + height > image.height:
        raise ValueError("region %dx%d+%d+%d is outside the %dx%d image"
                         % (width, height, x, y, image.width, image.height))
    return image.crop((x, y, x + width, y + height))


def load_bmp(path):
    """A .bmp file as a plain RGB image."""
    with Image.open(path) as image:
        return plain(image)


class Cursor:
    """The first image of a .cur file: its size, its hot spot, and per pixel its colour and
    whether its mask lets the screen show through (or, with 32 bits, its alpha), in RGBA."""

    def __init__(self, hot_x, hot_y, bits, rgba):
        self.width, self.height = rgba.size
        self.hot_x = hot_x
        self.hot_y = hot_y
        self.bits = bits
        self.rgba = rgba

    def expected_argb(self):
        """What the pointer looks like as ARGB pixels, with None for a pixel the X pointer
        cannot show exactly (one that inverts the screen under it)."""
        out = []
        for r, g, b, a in self.rgba.getdata():
            if self.bits == 32:
                out.append((a, r, g, b) if a else (0, 0, 0, 0))
            elif a == 0:
                out.append((0, 0, 0, 0) if (r, g, b) == (0, 0, 0) else None)
            else:
                out.append((255, r, g, b))
        return out


def load_cur(path):
    """The first image of a .cur file. Pillow reads a cursor's colours but not its mask, and an
    icon's both; the two files differ only in their type and in the two fields where a cursor
    keeps its hot spot and an icon its planes and depth, so the cursor is read as that icon."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 2 or count < 1:
        raise ValueError("%s is not a cursor file" % path)
    hot_x, hot_y = struct.unpack_from("<HH", data, 10)
    offset = struct.unpack_from("<I", data, 18)[0]
    bits = struct.unpack_from("<H", data, offset + 14)[0]
    struct.pack_into("<H", data, 2, 1)
    struct.pack_into("<HH", data, 10, 1, bits)
    rgba = IcoImagePlugin.IcoFile(io.BytesIO(bytes(data))).frame(0).convert("RGBA")
    return Cursor(hot_x, hot_y, bits, rgba)


def write_png(path, image):
    """Writes an image as an 8-bit RGB PNG."""
    plain(image).save(path, "PNG", optimize=True)
