#!/usr/bin/env python3
"""Folder-level include graph of the program's sources: prints each folder's
includes of other folders, the cycles between folders (strongly connected
components of more than one folder) and each folder's share of the code.
Exit status 1 when a cycle exists."""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = {"tests", "bench", "build", "tools", "assets", "docs", "cmake", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:-1]) if len(parts) > 1 else "."


def sources():
    for d, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(d, ROOT)
        top = rel.split(os.sep)[0]
        if top in SKIP or top.startswith("build"):
            dirs[:] = []
            continue
        for f in files:
            if f.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(d, f), ROOT).replace(os.sep, "/")


def main():
    edges = defaultdict(lambda: defaultdict(list))
    lines = defaultdict(int)
    for src in sources():
        text = open(os.path.join(ROOT, src), encoding="utf-8", errors="replace").read()
        a = folder_of(src)
        lines[a] += text.count("\n")
        for inc in INCLUDE.findall(text):
            if "/" not in inc or not os.path.exists(os.path.join(ROOT, inc)):
                continue
            b = folder_of(inc)
            if b != a:
                edges[a][b].append(f"{src} -> {inc}")
    nodes = sorted(set(lines) | set(edges))
    # Tarjan's strongly connected components.
    index, low, stack, on, sccs = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            sccs.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in nodes:
        if v not in index:
            visit(v)
    verbose = "-v" in sys.argv
    cycles = [c for c in sccs if len(c) > 1]
    pairs = sorted((a, b) for a in edges for b in edges[a] if a < b and a in edges[b])
    total = sum(lines.values())
    print("folders and their share of the lines:")
    for n in sorted(lines, key=lambda n: -lines[n]):
        print(f"  {n:28s} {lines[n]:6d}  {100.0 * lines[n] / total:5.1f}%")
    print(f"mutual pairs: {len(pairs)}")
    for a, b in pairs:
        print(f"  {a} <-> {b}")
        if verbose:
            for e in edges[a][b] + edges[b][a]:
                print(f"      {e}")
    print(f"cycles (folders in one knot): {len(cycles)}")
    for c in cycles:
        print("  " + " ".join(c))
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())
