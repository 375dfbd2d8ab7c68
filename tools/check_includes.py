#!/usr/bin/env python3
"""Checks that the program's folders depend on each other in one direction.

Every `#include "..."` of a program source may name a file of its own folder
or of a folder of lower rank; folders of the same rank (the astronomy
vocabulary and the platform; the menus and the command-line face) do not
include each other. The program never includes the tests, benchmarks, tools
or the ERFA reference, the benchmarks never include test files, and no two files include each other in a cycle. Each fault is printed as
FILE:LINE: reason; the exit status is 1 when there is one.

Usage: tools/check_includes.py [ROOT]   (default: the work tree of this file)
"""
import pathlib
import re
import sys

# Folders of the program, bottom to top. A new folder gets a rank here.
RANK = {
    "astro": 0,
    "platform": 0,
    "time": 1,
    "ephemeris": 2,
    "physical": 3,
    "catalog": 4,
    "almanac": 5,
    "session": 6,
    "reports": 7,
    "menus": 8,
    "cli": 8,
    "app": 9,
}
# Folders whose code is not part of the program.
OUTSIDE = {"tests", "bench", "tools", "reference"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".cpp", ".hpp", ".h", ".cc"}


def sources(root, folder):
    base = root / folder
    if not base.is_dir():
        return []
    return sorted(p for p in base.rglob("*") if p.suffix in SOURCE_SUFFIXES)


def resolve(root, including, name):
    """The included file as a path relative to root, or None if not found."""
    for candidate in (including.parent / name, root / name):
        if candidate.is_file():
            return candidate.resolve().relative_to(root)
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    root = root.resolve()
    faults = []
    edges = {}  # program file -> [(included file, line number)]

    for folder in sorted(RANK) + ["bench"]:
        for path in sources(root, folder):
            rel = path.relative_to(root)
            if folder != "bench":
                edges.setdefault(rel, [])
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                where = f"{rel}:{number}"
                target = resolve(root, path, m.group(1))
                if target is None:
                    faults.append(f'{where}: "{m.group(1)}" is not a file of the work tree')
                    continue
                to = target.parts[0] if len(target.parts) > 1 else ""
                if folder == "bench":
                    if to == "tests":
                        faults.append(f"{where}: a benchmark includes the test file {target}")
                    continue
                if to in OUTSIDE:
                    faults.append(f"{where}: the program includes {target}, which is not part of it")
                elif to not in RANK:
                    faults.append(f"{where}: {target} is in no folder of the layer order")
                elif to != folder and RANK[to] >= RANK[folder]:
                    faults.append(f"{where}: {folder} (rank {RANK[folder]}) includes {target} "
                                  f"of {to} (rank {RANK[to]}), which is not below it")
                else:
                    edges[rel].append((target, number))

    # Cycles between files: depth-first search, reporting each cycle once.
    state = {}  # file -> 1 on the current path, 2 finished
    path = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for target, number in edges.get(node, []):
            if state.get(target) == 1:
                cycle = path[path.index(target):] + [target]
                faults.append(f"{node}:{number}: include cycle " + " -> ".join(map(str, cycle)))
            elif target not in state:
                visit(target)
        path.pop()
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node)

    for fault in faults:
        print(fault)
    if faults:
        print(f"include check: {len(faults)} fault(s)")
        return 1
    count = sum(len(e) for e in edges.values())
    order = " -> ".join(" | ".join(f for f in RANK if RANK[f] == r)
                        for r in sorted(set(RANK.values())))
    print(f"include check: {len(edges)} files, {count} includes, order {order}: no fault")
    return 0


if __name__ == "__main__":
    sys.exit(main())
