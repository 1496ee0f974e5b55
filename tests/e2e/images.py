"""Pictures for the end-to-end tests: RGB images, the skin's .bmp and .cur files, and PNG.

Everything here is plain Python: an Image is its size and its pixels as RGB bytes, row by
row from the top, so regions compare as byte strings.
"""

import struct
import zlib


class Image:
    """An RGB picture: width, height and width * height * 3 bytes, top row first."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError("%dx%d image needs %d bytes, got %d"
                             % (width, height, width * height * 3, len(rgb)))
        self.width = width
        self.height = height
        self.rgb = bytes(rgb)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise ValueError("crop %dx%d+%d+%d is outside the %dx%d image"
                             % (width, height, x, y, self.width, self.height))
        rows = [self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3]
                for r in range(height)]
        return Image(width, height, b"".join(rows))

    def differing_pixels(self, other):
        """How many pixels differ from an image of the same size."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError("sizes differ: %dx%d and %dx%d"
                             % (self.width, self.height, other.width, other.height))
        if self.rgb == other.rgb:
            return 0
        a, b = self.rgb, other.rgb
        return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])

    def __eq__(self, other):
        return (isinstance(other, Image) and (self.width, self.height) == (other.width, other.height)
                and self.rgb == other.rgb)

    def __repr__(self):
        return "<Image %dx%d>" % (self.width, self.height)


def _dib_rows(data, offset, width, height, bits, palette):
    """The RGB rows of an uncompressed bottom-up DIB's pixel array, top row first."""
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for r in range(height):
        start = offset + r * stride
        line = data[start:start + stride]
        if len(line) < stride:
            raise ValueError("pixel data ends early")
        out = bytearray()
        if bits == 24:
            for x in range(width):
                b, g, rr = line[3 * x:3 * x + 3]
                out += bytes((rr, g, b))
        elif bits == 32:
            for x in range(width):
                b, g, rr = line[4 * x:4 * x + 3]
                out += bytes((rr, g, b))
        else:
            per_byte = 8 // bits
            mask = (1 << bits) - 1
            for x in range(width):
                byte = line[x // per_byte]
                shift = 8 - bits * (x % per_byte + 1)
                out += palette[(byte >> shift) & mask]
        rows.append(bytes(out))
    return rows


def _palette(data, offset, count):
    return [bytes((data[offset + 4 * i + 2], data[offset + 4 * i + 1], data[offset + 4 * i]))
            for i in range(count)]


def _info_header(data, offset):
    (size, width, height, planes, bits, compression, _image_size, _xppm, _yppm, used,
     _important) = struct.unpack_from("<IiiHHIIiiII", data, offset)
    if size < 40:
        raise ValueError("not a BITMAPINFOHEADER (size %d)" % size)
    if compression != 0:
        raise ValueError("compressed bitmaps (compression %d) are not read" % compression)
    if bits not in (1, 4, 8, 24, 32):
        raise ValueError("%d bits per pixel are not read" % bits)
    colours = used or (1 << bits if bits <= 8 else 0)
    return size, width, height, bits, colours


def load_bmp(path):
    """A .bmp file (uncompressed, 1, 4, 8, 24 or 32 bits per pixel) as an Image."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError("%s is not a bitmap" % path)
    pixel_offset = struct.unpack_from("<I", data, 10)[0]
    size, width, height, bits, colours = _info_header(data, 14)
    palette = _palette(data, 14 + size, colours) if bits <= 8 else []
    top_down = height < 0
    height = abs(height)
    rows = _dib_rows(data, pixel_offset, width, height, bits, palette)
    if not top_down:
        rows.reverse()
    return Image(width, height, b"".join(rows))


class Cursor:
    """One image of a .cur file: its size, hot spot, and per pixel its colour, whether the
    AND mask leaves the screen showing through, and (for 32 bits) its alpha."""

    def __init__(self, width, height, hot_x, hot_y, colours, transparent, alpha):
        self.width = width
        self.height = height
        self.hot_x = hot_x
        self.hot_y = hot_y
        self.colours = colours          # Image
        self.transparent = transparent  # list of bools, row by row from the top
        self.alpha = alpha              # list of 0..255, or None

    def expected_argb(self):
        """What the pointer looks like as ARGB pixels, with None for a pixel the X pointer
        cannot show exactly (one that inverts the screen under it)."""
        out = []
        for i in range(self.width * self.height):
            r, g, b = self.colours.rgb[3 * i:3 * i + 3]
            if self.alpha is not None and any(self.alpha):
                a = self.alpha[i]
                out.append((a, r, g, b) if a else (0, 0, 0, 0))
            elif self.transparent[i]:
                out.append((0, 0, 0, 0) if (r, g, b) == (0, 0, 0) else None)
            else:
                out.append((255, r, g, b))
        return out


def load_cur(path):
    """The first image of a .cur file."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 2 or count < 1:
        raise ValueError("%s is not a cursor file" % path)
    _w, _h, _colours, _res, hot_x, hot_y, length, offset = struct.unpack_from("<BBBBHHII", data, 6)
    if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n":
        raise ValueError("PNG cursor images are not read")
    size, width, double_height, bits, colours = _info_header(data, offset)
    height = abs(double_height) // 2
    palette = _palette(data, offset + size, colours) if bits <= 8 else []
    xor_offset = offset + size + 4 * len(palette)
    xor_stride = ((width * bits + 31) // 32) * 4
    colour_rows = _dib_rows(data, xor_offset, width, height, bits, palette)[::-1]
    and_offset = xor_offset + xor_stride * height
    mask_rows = _dib_rows(data, and_offset, width, height, 1,
                          [b"\x00\x00\x00", b"\xff\xff\xff"])[::-1]
    transparent = [row[3 * x] != 0 for row in mask_rows for x in range(width)]
    alpha = None
    if bits == 32:
        alpha = []
        for r in range(height - 1, -1, -1):
            start = xor_offset + r * xor_stride
            alpha.extend(data[start + 4 * x + 3] for x in range(width))
    return Cursor(width, height, hot_x, hot_y, Image(width, height, b"".join(colour_rows)),
                  transparent, alpha)


def write_png(path, image):
    """Writes an Image as an 8-bit RGB PNG."""
    raw = b"".join(b"\x00" + image.rgb[y * image.width * 3:(y + 1) * image.width * 3]
                   for y in range(image.height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
