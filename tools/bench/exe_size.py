#!/usr/bin/env python3
"""Where the bytes of zelvo.exe come from: its sections as the file holds them (read from the
PE headers of the built exe) and, from the linker's map of the same link, the bytes each
library put into the loaded sections. Prints Markdown tables.

    tools/bench/exe_size.py build/windows/zelvo.exe build/windows/zelvo.map
"""

import collections
import os
import re
import struct
import sys

# The sections whose contents come from the linked objects; .idata, .rsrc and .reloc are
# made by the linker and windres and are reported as such.
LINKED = (".text", ".data", ".rdata", ".eh_frame", ".CRT", ".tls", ".bss")


def pe_sections(path):
    """(name, virtual size, bytes in the file) of each section, and the file's size."""
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise SystemExit("%s is not a PE file" % path)
    count, = struct.unpack_from("<H", data, pe + 6)
    symbols_at, symbol_count = struct.unpack_from("<II", data, pe + 12)
    strings_at = symbols_at + 18 * symbol_count
    optional_size, = struct.unpack_from("<H", data, pe + 20)
    table = pe + 24 + optional_size
    sections = []
    for k in range(count):
        at = table + 40 * k
        name = data[at:at + 8].rstrip(b"\0").decode()
        if name.startswith("/") and symbols_at:
            # A long name such as .eh_frame lives in the string table after the symbols.
            start = strings_at + int(name[1:])
            name = data[start:data.index(b"\0", start)].decode()
        virtual_size, _, raw_size = struct.unpack_from("<III", data, at + 8)
        if name == ".eh_fram":  # a stripped image keeps 8 characters of a section's name
            name = ".eh_frame (.eh_fram in the file)"
        sections.append((name, virtual_size, raw_size))
    return sections, len(data), symbol_count


def library_of(path):
    """The part of the program an input file belongs to."""
    base = os.path.basename(path.split("(")[0])
    if "/zelvo.dir/" in path or base.startswith("libzelvo_") or path.endswith(".rc.res"):
        return "the game's own code"
    names = {
        "libstdc++.a": "libstdc++", "libsupc++.a": "libstdc++",
        "libgcc.a": "libgcc", "libgcc_eh.a": "libgcc_eh (unwinder)",
        "libwinpthread.a": "winpthreads", "libpthread.a": "winpthreads",
        "libmingwex.a": "libmingwex", "libmingw32.a": "libmingw32",
        "libmsvcrt.a": "libmsvcrt (import stubs and wrappers)", "libmoldname.a": "libmoldname",
    }
    if base in names:
        return names[base]
    if base.endswith(".o") and "(" not in path:
        return "start-up objects (crt2.o, crtbegin.o, crtend.o)"
    if re.match(r"lib(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32)\.a$", base):
        return "system import stubs"
    return base


def map_contributions(path):
    """{library: {output section: bytes}} from the map's memory map part."""
    text = open(path, errors="replace").read()
    text = text[text.index("Linker script and memory map"):]
    out = collections.defaultdict(lambda: collections.defaultdict(int))
    section = None
    pending = None
    for line in text.splitlines():
        top = re.match(r"^(\.\S+)\s+0x[0-9a-f]+\s+0x[0-9a-f]+", line) or re.match(r"^(\.\S+)\s*$", line)
        if top:
            section = top.group(1)
            continue
        if pending:
            line = pending + line
            pending = None
        m = re.match(r"^ (\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if not m:
            if re.match(r"^ \.\S+\s*$", line):
                pending = line.rstrip()
            continue
        if section not in LINKED or int(m.group(2), 16) == 0:
            continue
        out[library_of(m.group(4).strip())][section] += int(m.group(3), 16)
    return out


def main():
    exe, mapfile = sys.argv[1], sys.argv[2]
    sections, size, symbol_count = pe_sections(exe)
    print("`%s`: %d bytes in the file, %d symbols." % (os.path.basename(exe), size, symbol_count))
    print()
    print("| section | bytes in the file | size when loaded |")
    print("|---|---:|---:|")
    for name, virtual_size, raw_size in sections:
        print("| %s | %d | %d |" % (name, raw_size, virtual_size))
    rest = size - sum(raw for _, _, raw in sections)
    print("| headers%s | %d | |" % (", symbol table and its strings" if symbol_count else "", rest))
    print()
    contributions = map_contributions(mapfile)
    shown = [s for s in LINKED if any(c.get(s) for c in contributions.values())]
    print("| from | " + " | ".join(shown) + " | total |")
    print("|---|" + "---:|" * (len(shown) + 1))
    rows = sorted(contributions.items(), key=lambda item: -sum(item[1].values()))
    for library, per_section in rows:
        print("| %s | %s | %d |" % (library, " | ".join(str(per_section.get(s, 0)) for s in shown),
                                   sum(per_section.values())))
    print()
    print("Library bytes are the input sections the linker placed, before each output section "
          "is padded to the file alignment; .bss takes no room in the file.")


if __name__ == "__main__":
    main()
