"""What zelvo.exe carries for Windows besides the game: its application manifest (resource
type 24, id 1), icon 107 with all its images, and its version information (the build's version
and summary, the licence), read from the executable with pefile and the images with Pillow."""

import io
import os
import re
import struct
import sys
import unittest
import xml.etree.ElementTree as ElementTree

import pefile
from PIL import IcoImagePlugin

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
EXE = os.environ.get("ZELVO_EXE") or os.path.join(ROOT, "build", "windows", "zelvo.exe")

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = (pefile.RESOURCE_TYPE[name] for name in (
    "RT_ICON", "RT_GROUP_ICON", "RT_VERSION", "RT_MANIFEST"))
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


def project():
    """The version and the summary the build names once (project() in CMakeLists.txt)."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r'project\(Zelvo VERSION ([\d.]+) DESCRIPTION "([^"]*)"', f.read())
    return found.group(1), found.group(2)


def resources(pe):
    """{type: {id: bytes}} of the executable's resources, numbered ones only, the first
    language of each."""
    found = {}
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id is None:
            continue  # a type with a name: none of ours
        for ident in kind.directory.entries:
            leaf = ident.directory.entries[0].data.struct
            found.setdefault(kind.id, {})[ident.id] = pe.get_data(leaf.OffsetToData, leaf.Size)
    return found


def icon_file(group, images):
    """The .ico file of an icon group (GRPICONDIR): its entries, each with its image's offset in
    the file where the group names the image's resource id, then the images."""
    reserved, kind, count = struct.unpack_from("<HHH", group)
    header = struct.pack("<HHH", reserved, kind, count)
    entries, data = b"", b""
    offset = 6 + 16 * count
    for k in range(count):
        fields = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * k)
        image = images[fields[-1]]
        entries += struct.pack("<BBBBHHII", *fields[:-1], offset + len(data))
        data += image
    return header + entries + data


class ResourcesTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(EXE)
        cls.resources = resources(cls.pe)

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
        version, summary = project()
        self.assertEqual((own.get("type"), own.get("version"), own.get("processorArchitecture")),
                         ("win32", version + ".0.0", "x86"))
        self.assertEqual(root.find("{%s}description" % ASSEMBLY).text, summary)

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
        icon = IcoImagePlugin.IcoFile(io.BytesIO(icon_file(groups[IDI_ZELVO], self.resources[RT_ICON])))
        entries = {e["width"]: e for e in icon.entry}
        self.assertEqual(sorted(entries), [16, 32, 48, 256])
        for size, (colours, bits) in ((16, (16, 4)), (32, (16, 4)), (48, (0, 32)), (256, (0, 32))):
            entry = entries[size]
            self.assertEqual((entry["height"], entry["nb_color"], entry["planes"], entry["bpp"]),
                             (size, colours, 1, bits), "the %d-pixel image" % size)
        images = {size: icon.frame(icon.entry.index(entries[size])) for size in entries}
        starts = {size: icon_file_image(icon, entries[size]) for size in entries}
        self.assertFalse(starts[48].startswith(PNG_SIGNATURE), "the 48-pixel image is a PNG")
        self.assertTrue(starts[256].startswith(PNG_SIGNATURE), "the 256-pixel image is not a PNG")
        # The 16-colour images: a bitmap of 4 bits a pixel with its mask below it.
        for size in (16, 32):
            self.assertEqual(struct.unpack_from("<iiHH", starts[size], 4), (size, 2 * size, 1, 4))
            self.assertEqual(images[size].size, (size, size))
            self.assertLessEqual(len(images[size].convert("RGB").getcolors(256)), 16)

        # The full-colour images are the picture with smooth, see-through rounded corners.
        for size in (48, 256):
            with self.subTest(size=size):
                image = images[size].convert("RGBA")
                self.assertEqual(image.size, (size, size))
                alpha = image.getchannel("A")
                last = size - 1
                self.assertEqual([alpha.getpixel(p) for p in ((0, 0), (last, 0), (0, last), (last, last))],
                                 [0, 0, 0, 0], "the corners are not transparent")
                self.assertEqual(alpha.getpixel((size // 2, size // 2)), 255)
                self.assertTrue(any(0 < a < 255 for a in alpha.getdata()), "no smooth edge")
                opaque = {p[:3] for p in image.getdata() if p[3] == 255}
                self.assertGreater(len(opaque), 20, "too few colours for a picture")

    def test_the_version_information_names_the_version_the_summary_and_the_licence(self):
        strings = {}
        for info in self.pe.FileInfo[0]:
            if info.Key == b"StringFileInfo":
                for table in info.StringTable:
                    strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
        version, summary = project()
        self.assertEqual(strings["LegalCopyright"], "Copyright (C) 2026 the Zelvo authors. MIT License.")
        self.assertEqual((strings["FileVersion"], strings["ProductVersion"], strings["FileDescription"]),
                         (version, version, summary))
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        major, minor = (int(part) for part in version.split("."))
        self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS, fixed.ProductVersionMS, fixed.ProductVersionLS),
                         (major << 16 | minor, 0, major << 16 | minor, 0))


def icon_file_image(icon, entry):
    """The bytes of one image of an icon file, as the file holds them."""
    icon.buf.seek(entry["offset"])
    return icon.buf.read(entry["size"])


if __name__ == "__main__":
    unittest.main(verbosity=2, argv=[sys.argv[0]])
