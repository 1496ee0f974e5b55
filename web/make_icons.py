#!/usr/bin/env python3
"""Makes the home screen icons a phone's launcher asks for from the game's own icon pictures:
zelvo-192.png and zelvo-512.png from the largest picture, and zelvo-maskable.png, the same
picture inside the middle of a square of the page's background that a launcher may cut to any
shape (a circle of 80 % of its width keeps the whole picture). The same pictures give the same
bytes: Pillow's PNG writer puts no time in them.

    make_icons.py FOLDER PICTURE.png
"""

import os
import sys

from PIL import Image

BACKGROUND = (0x2B, 0x2F, 0x33, 0xFF)
# The picture's side in the maskable icon: its corners on the launcher's circle of 80 %.
MASKABLE = 512
MASKABLE_PICTURE = 288


def main():
    folder, source = sys.argv[1], sys.argv[2]
    with Image.open(source) as opened:
        picture = opened.convert("RGBA")
    for size in (192, 512):
        picture.resize((size, size), Image.LANCZOS).save(os.path.join(folder, "zelvo-%d.png" % size))
    square = Image.new("RGBA", (MASKABLE, MASKABLE), BACKGROUND)
    inner = picture.resize((MASKABLE_PICTURE, MASKABLE_PICTURE), Image.LANCZOS)
    at = (MASKABLE - MASKABLE_PICTURE) // 2
    square.alpha_composite(inner, (at, at))
    square.convert("RGB").save(os.path.join(folder, "zelvo-maskable.png"))


if __name__ == "__main__":
    main()
