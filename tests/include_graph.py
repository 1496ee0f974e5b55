#!/usr/bin/env python3
"""Fails when the files of one folder include each other in a circle.

A header and its source file count as one unit (ui/skin.h and ui/skin.cpp are "skin"), so
skin.cpp including input.h while input.cpp includes skin.h is a circle too.

    include_graph.py FOLDER...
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


def main(folders):
    failed = False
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
