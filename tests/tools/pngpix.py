#!/usr/bin/env python3
"""Reads a screen shot (8-bit indexed PNG, palette index = colour number).

  pngpix.py FILE X Y [X Y ...]   prints the colour number at each point
  pngpix.py FILE --count C X1 Y1 X2 Y2   prints how many pixels of colour C lie in the box
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_reader import read_png  # noqa: E402


def main():
    w, h, _, rows = read_png(sys.argv[1])
    args = sys.argv[2:]
    if args and args[0] == "--count":
        c, x1, y1, x2, y2 = map(int, args[1:6])
        print(sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if rows[y][x] == c))
        return
    vals = list(map(int, args))
    print(" ".join(str(rows[vals[i + 1]][vals[i]]) for i in range(0, len(vals), 2)))


if __name__ == "__main__":
    main()
