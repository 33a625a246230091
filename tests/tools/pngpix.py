#!/usr/bin/env python3
"""Reads a screen shot (8-bit indexed PNG, palette index = colour number).

  pngpix.py FILE X Y [X Y ...]   prints the colour number at each point
  pngpix.py FILE --count C X1 Y1 X2 Y2   prints how many pixels of colour C lie in the box
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 3:
                sys.exit(f"{path}: not an 8-bit indexed PNG")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    rows, prev, stride = [], bytearray(width), width + 1
    for y in range(height):
        f, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for x in range(width):
            a = line[x - 1] if x else 0
            b = prev[x]
            c = prev[x - 1] if x else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def main():
    w, h, rows = read_png(sys.argv[1])
    args = sys.argv[2:]
    if args and args[0] == "--count":
        c, x1, y1, x2, y2 = map(int, args[1:6])
        print(sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if rows[y][x] == c))
        return
    vals = list(map(int, args))
    print(" ".join(str(rows[vals[i + 1]][vals[i]]) for i in range(0, len(vals), 2)))


main()
