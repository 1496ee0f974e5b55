"""records.dat as the game keeps it, built and read independently of the game's code.

The image is ten records of a 32-byte name field and a signed 32-bit little-endian time,
360 bytes, no header; on disk each 0x0A byte of the image is stored as 0x0D 0x0A.
"""

import struct

COUNT = 10
NAME_SIZE = 32
RECORD_SIZE = NAME_SIZE + 4
IMAGE_SIZE = COUNT * RECORD_SIZE
DEFAULT_NAME = b"Quorvane"


def default_table():
    """The built-in table: ten default names, times 1000, 2000 ... 10000."""
    return [(DEFAULT_NAME, 1000 * (k + 1)) for k in range(COUNT)]


def image_of(table):
    """The 360-byte image of (name bytes, seconds) pairs; names are zero-filled, or a full
    32-byte field given as it is."""
    if len(table) != COUNT:
        raise ValueError("a table has %d entries" % COUNT)
    out = bytearray()
    for name, seconds in table:
        if len(name) > NAME_SIZE:
            raise ValueError("name field longer than 32 bytes")
        out += name.ljust(NAME_SIZE, b"\x00") + struct.pack("<i", seconds)
    return bytes(out)


def encode(image):
    """The file's bytes for an image: every 0x0A written as 0x0D 0x0A."""
    return image.replace(b"\n", b"\r\n")


def decode(data, base=None):
    """The image a file gives, laid over `base` (the defaults' image when None): each pair
    0x0D 0x0A is one 0x0A, any other byte is itself, and only the first 360 count."""
    out = bytearray(base if base is not None else image_of(default_table()))
    n = i = 0
    while i < len(data) and n < IMAGE_SIZE:
        if data[i] == 0x0D and i + 1 < len(data) and data[i + 1] == 0x0A:
            out[n] = 0x0A
            i += 2
        else:
            out[n] = data[i]
            i += 1
        n += 1
    return bytes(out)


def table_of(image):
    """(name field, name up to its NUL or 31 bytes, seconds) for each record of an image."""
    rows = []
    for k in range(COUNT):
        field = image[k * RECORD_SIZE:k * RECORD_SIZE + NAME_SIZE]
        end = field.find(b"\x00", 0, NAME_SIZE - 1)
        name = field[:end] if end >= 0 else field[:NAME_SIZE - 1]
        seconds = struct.unpack_from("<i", image, k * RECORD_SIZE + NAME_SIZE)[0]
        rows.append((field, name, seconds))
    return rows


DEFAULT_FILE = encode(image_of(default_table()))


def tagged_table(tag):
    """Ten names "TAG 1" ... "TAG 10" with times 3000, 3256 ...: a table no game makes."""
    return [(("%s %d" % (tag, k + 1)).encode(), 3000 + 256 * k) for k in range(COUNT)]


def file_of(table):
    """records.dat's bytes for a table of (name bytes, seconds) pairs."""
    return encode(image_of(table))


def names_in(data):
    """The names, fastest first, of the table a records.dat's bytes give."""
    return [name for _, name, _ in table_of(decode(data))]
