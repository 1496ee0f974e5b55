"""What zelvo.exe carries for Windows besides the game: its application manifest (resource
type 24, id 1), icon 107 with all its images, and the licence in its version information, read
straight from the executable's resource section."""

import os
import struct
import sys
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
EXE = os.environ.get("ZELVO_EXE") or os.path.join(ROOT, "build", "windows", "zelvo.exe")

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
IDI_ZELVO = 107
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1

ASSEMBLY = "urn:schemas-microsoft-com:asm.v1"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
# Every Windows from Vista to 11, by the ids they look for in supportedOS.
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Windows Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def resources(exe):
    """{type: {id: bytes}} of the executable's resources, numbered ones only, the first
    language of each."""
    with open(exe, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    rsrc_rva = struct.unpack_from("<I", data, optional + 96 + 8 * 2)[0]
    for at in range(optional + optional_size, optional + optional_size + 40 * count, 40):
        virtual_size, rva, raw_size, raw_at = struct.unpack_from("<IIII", data, at + 8)
        if rva <= rsrc_rva < rva + virtual_size:
            base = raw_at + rsrc_rva - rva
            break
    else:
        raise AssertionError("no section holds the resources")

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for k in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * k)
            yield name, target

    found = {}
    for kind, kind_dir in entries(0):
        if kind & 0x80000000:
            continue  # a type with a name: none of ours
        for ident, id_dir in entries(kind_dir & 0x7FFFFFFF):
            _, leaf = next(entries(id_dir & 0x7FFFFFFF))
            data_rva, size = struct.unpack_from("<II", data, base + leaf)
            start = raw_at + data_rva - rva
            found.setdefault(kind, {})[ident] = data[start:start + size]
    return found


def png_pixels(png):
    """(width, height, [(r, g, b, a)] row by row) of an 8-bit RGBA PNG."""
    assert png.startswith(PNG_SIGNATURE), "not a PNG"
    at, header, packed = len(PNG_SIGNATURE), None, b""
    while at < len(png):
        length, kind = struct.unpack_from(">I4s", png, at)
        body = png[at + 8:at + 8 + length]
        if zlib.crc32(png[at + 4:at + 8 + length]) != struct.unpack_from(">I", png, at + 8 + length)[0]:
            raise AssertionError("bad CRC in the %s chunk" % kind.decode())
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert (depth, colour_type, interlace) == (8, 6, 0), "not 8-bit RGBA, not interlaced"
    raw, stride, rows, previous = zlib.decompress(packed), 4 * width, [], bytes(4 * width)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, [tuple(row[i:i + 4]) for row in rows for i in range(0, stride, 4)]


def dib_pixels(dib):
    """(width, height, [(r, g, b, a)] row by row from the top) of a 32-bit icon bitmap."""
    _, width, double_height, _, bits = struct.unpack_from("<IiiHH", dib)
    assert bits == 32, "not a 32-bit bitmap"
    height = double_height // 2
    stride = 4 * width
    pixels = []
    for y in range(height):
        row = dib[40 + stride * (height - 1 - y):40 + stride * (height - y)]
        pixels += [(row[i + 2], row[i + 1], row[i], row[i + 3]) for i in range(0, stride, 4)]
    return width, height, pixels


class ResourcesTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.resources = resources(EXE)

    def test_the_manifest_names_every_windows_and_the_common_controls_6(self):
        manifests = self.resources.get(RT_MANIFEST, {})
        self.assertEqual(list(manifests), [CREATEPROCESS_MANIFEST_RESOURCE_ID])
        text = manifests[CREATEPROCESS_MANIFEST_RESOURCE_ID]
        self.assertTrue(text.startswith(b'<?xml version="1.0" encoding="UTF-8"'), text[:60])
        text.decode("ascii")  # plain ASCII: no byte-order mark, nothing XP's parser may trip on
        root = ElementTree.fromstring(text)

        self.assertEqual(root.tag, "{%s}assembly" % ASSEMBLY)
        self.assertEqual(root.get("manifestVersion"), "1.0")
        own = root.find("{%s}assemblyIdentity" % ASSEMBLY)
        self.assertEqual((own.get("type"), own.get("version"), own.get("processorArchitecture")),
                         ("win32", "1.0.0.0", "x86"))

        dependencies = root.findall("a:dependency/a:dependentAssembly/a:assemblyIdentity", {"a": ASSEMBLY})
        self.assertEqual([(d.get("name"), d.get("version"), d.get("publicKeyToken"), d.get("type"),
                           d.get("processorArchitecture"), d.get("language")) for d in dependencies],
                         [("Microsoft.Windows.Common-Controls", "6.0.0.0", "6595b64144ccf1df", "win32",
                           "x86", "*")])

        ids = [os.get("Id") for os in root.findall("c:compatibility/c:application/c:supportedOS",
                                                    {"c": COMPATIBILITY})]
        self.assertEqual(sorted(ids), sorted(SUPPORTED_OS))

        # No requested execution level (nor the trust information that holds one): Windows then
        # lets a copy in Program Files keep records.dat in the player's VirtualStore.
        self.assertEqual([e.tag for e in root.iter() if "trustInfo" in e.tag or "requestedExecutionLevel" in e.tag],
                         [])

    def test_icon_107_holds_16_32_48_and_256_pixel_images(self):
        groups = self.resources.get(RT_GROUP_ICON, {})
        self.assertEqual(list(groups), [IDI_ZELVO])
        group = groups[IDI_ZELVO]
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind), (0, 1))
        images = {}
        for k in range(count):
            width, height, colours, _, planes, bits, size, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * k)
            width, height = width or 256, height or 256
            image = self.resources[RT_ICON][ident]
            self.assertEqual(len(image), size)
            images[width] = (height, colours, planes, bits, image)
        self.assertEqual(sorted(images), [16, 32, 48, 256])
        for size in (16, 32):
            height, colours, planes, bits, image = images[size]
            self.assertEqual((height, colours, planes, bits), (size, 16, 1, 4), "the %d-pixel image" % size)
            self.assertEqual(struct.unpack_from("<iiHH", image, 4), (size, 2 * size, 1, 4))
        for size in (48, 256):
            height, colours, planes, bits, image = images[size]
            self.assertEqual((height, colours, planes, bits), (size, 0, 1, 32), "the %d-pixel image" % size)
        self.assertFalse(images[48][4].startswith(PNG_SIGNATURE), "the 48-pixel image is a PNG")
        self.assertTrue(images[256][4].startswith(PNG_SIGNATURE), "the 256-pixel image is not a PNG")

        # The full-colour images are the picture with smooth, see-through rounded corners.
        for size, (width, height, pixels) in ((48, dib_pixels(images[48][4])), (256, png_pixels(images[256][4]))):
            with self.subTest(size=size):
                self.assertEqual((width, height), (size, size))
                alpha = [p[3] for p in pixels]
                last = size - 1
                self.assertEqual([alpha[y * size + x] for x, y in ((0, 0), (last, 0), (0, last), (last, last))],
                                 [0, 0, 0, 0], "the corners are not transparent")
                self.assertEqual(alpha[(size // 2) * size + size // 2], 255)
                self.assertTrue(any(0 < a < 255 for a in alpha), "no smooth edge")
                self.assertGreater(len({p[:3] for p in pixels if p[3] == 255}), 20, "too few colours for a picture")

    def test_the_version_information_names_the_licence(self):
        version = self.resources[RT_VERSION][1]
        text = version.decode("utf-16-le", errors="replace")
        at = text.index("LegalCopyright")
        value = text[at + len("LegalCopyright"):].lstrip("\0").split("\0", 1)[0]
        self.assertEqual(value, "Copyright (C) 2026 the Zelvo authors. MIT License.")


if __name__ == "__main__":
    unittest.main(verbosity=2, argv=[sys.argv[0]])
