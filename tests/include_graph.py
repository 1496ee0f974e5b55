#!/usr/bin/env python3
"""Fails when the files of one folder include each other in a circle, or a folder includes
a folder of the tree it may not.

A header and its source file count as one unit (win32/skin.h and win32/skin.cpp are "skin"),
so skin.cpp including input.h while input.cpp includes skin.h is a circle too.

The layers come in order: each shared folder (scores, then the game) includes only itself,
the folders named before it and resources/ (the resource numbers); each front end includes
only itself, the shared folders and resources/, never another front end.

    include_graph.py SHARED_FOLDER... -- FRONT_END_FOLDER...
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def units(folder):
    """unit -> the units of the same folder that its files include."""
    graph = {}
    for name in sorted(os.listdir(folder)):
        stem, ext = os.path.splitext(name)
        if ext not in (".h", ".cpp"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            text = f.read()
        edges = graph.setdefault(stem, set())
        for included in INCLUDE.findall(text):
            if os.path.dirname(included) != os.path.basename(os.path.normpath(folder)):
                continue
            other = os.path.splitext(os.path.basename(included))[0]
            if other != stem:
                edges.add(other)
    return graph


def find_circle(graph):
    """One circle of units as a list, or None."""
    state = {}
    path = []

    def visit(unit):
        state[unit] = "open"
        path.append(unit)
        for other in sorted(graph.get(unit, ())):
            if state.get(other) == "open":
                return path[path.index(other):] + [other]
            if other not in state:
                found = visit(other)
                if found:
                    return found
        state[unit] = "done"
        path.pop()
        return None

    for unit in sorted(graph):
        if unit not in state:
            found = visit(unit)
            if found:
                return found
    return None


def includes(folder):
    """(file, included path) for every quoted include of the folder's files."""
    for name in sorted(os.listdir(folder)):
        if os.path.splitext(name)[1] not in (".h", ".cpp"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for included in INCLUDE.findall(f.read()):
                yield name, included


def layer_faults(shared, front_ends):
    """A line for each include that crosses the layers the wrong way."""
    faults = []
    name = lambda folder: os.path.basename(os.path.normpath(folder))
    allowed = {}
    below = ["resources"]
    for folder in shared:
        below = below + [name(folder)]
        allowed[folder] = list(below)
    for folder in front_ends:
        allowed[folder] = below + [name(folder)]
    for folder, may in allowed.items():
        for file, included in includes(folder):
            top = included.split("/")[0] if "/" in included else name(folder)
            if top not in may:
                faults.append("%s/%s includes %s, outside %s" % (
                    name(folder), file, included, ", ".join(f + "/" for f in may)))
    return faults


def main(args):
    shared = args[:args.index("--")] if "--" in args else args
    front_ends = args[args.index("--") + 1:] if "--" in args else []
    folders = shared + front_ends
    failed = False
    for fault in layer_faults(shared, front_ends):
        print(fault)
        failed = True
    for folder in folders:
        circle = find_circle(units(folder))
        if circle:
            print("%s: files include each other in a circle: %s" % (folder, " -> ".join(circle)))
            failed = True
        else:
            print("%s: no circle" % folder)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
