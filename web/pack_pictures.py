#!/usr/bin/env python3
"""Packs the skin's picture files into the one file the page fetches, gzip-compressed: for each
file its name, a NUL, its size as four bytes (little-endian) and its bytes, unchanged. The same
files give the same bytes: no time and no name are put in the gzip header.

    pack_pictures.py OUTPUT FILE...
"""

import gzip
import os
import struct
import sys


def main():
    output, files = sys.argv[1], sys.argv[2:]
    pack = bytearray()
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        pack += os.path.basename(path).encode() + b"\0" + struct.pack("<I", len(data)) + data
    with open(output, "wb") as f:
        f.write(gzip.compress(bytes(pack), 9, mtime=0))


if __name__ == "__main__":
    main()
