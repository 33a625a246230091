#!/usr/bin/env python3
"""Checks the include paths the build gives each room's files (from
compile_commands.json): a room sees only the rooms below it, no room sees
the source tree as a whole, and the numerics see nothing but Eigen.
Usage: check_room_includes.py SOURCE_DIR BUILD_DIR. Exit status 1 on a
room that sees more than it may."""
import json
import os
import shlex
import sys

BELOW = {
    "platform": [],
    "numerics": [],
    "state": ["platform", "numerics"],
    "screen": ["state"],
    "files": ["screen"],
    "print": ["screen"],
    "workspace": ["files", "print"],
    "ident": ["workspace"],
    "compare": ["ident"],
    "shell": ["compare"],
}


def allowed(room):
    seen = {room}
    for lower in BELOW[room]:
        seen |= allowed(lower)
    return seen


def main():
    source, build = (os.path.realpath(p) for p in sys.argv[1:3])
    views = os.path.realpath(os.path.join(build, "layer-include")) + os.sep
    bad = []
    checked = 0
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        path = os.path.relpath(os.path.realpath(entry["file"]), source)
        room = path.split(os.sep)[0]
        if room not in BELOW or path.startswith(".."):
            continue
        args = entry.get("arguments") or shlex.split(entry["command"])
        # Only the room's own libraries; tools and the overlay table's
        # fillings compile some of its files on their own terms.
        output = entry.get("output") or (args[args.index("-o") + 1] if "-o" in args else "")
        if f"velkant_{room}_" not in output:
            continue
        dirs = [a[2:] for a in args if a.startswith("-I")]
        dirs += [args[i + 1] for i, a in enumerate(args[:-1]) if a in ("-I", "-iquote")]
        may = allowed(room) if room != "numerics" else set()
        for d in dirs:
            real = os.path.realpath(d)
            if real == source:
                bad.append(f"{path}: sees the whole source tree")
            elif real.startswith(views) and real[len(views):].split(os.sep)[0] not in may:
                bad.append(f"{path}: sees {real[len(views):]}")
            elif not real.startswith(views) and room == "numerics":
                bad.append(f"{path}: has the include path {d}")
        checked += 1
    for line in bad:
        print(line)
    print(f"{checked} files of the rooms checked, {len(bad)} wrong include paths")
    return 1 if bad or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
