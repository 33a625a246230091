#!/usr/bin/env python3
"""Compares an X window capture (xwd) with the program's own shot (PNG).

usage: window_capture_check.py CAPTURE.xwd SHOT.png SCALE [--centred]

The window shows the 640x350 picture scaled by SCALE, so window pixel (x, y)
must show the colour of shot pixel (x // SCALE, y // SCALE). With --centred
the window may be larger: the scaled picture stands in its middle (offsets
rounded down) and every pixel around it is black. Shots carry the
standard 16 colours whatever the program made colour 0 show (its background
colour), so colours 1..15 must match the shot's palette exactly, and colour 0
must show one standard colour throughout. Exit status 0 when they agree.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from png_reader import read_png  # noqa: E402


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format = fields[0], fields[1], fields[2]
    width, height, byte_order = fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    masks, ncolors = fields[14:17], fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError(f"{path}: expected a 24/32-bit ZPixmap capture, got version {version}, "
                         f"format {pixmap_format}, {bits_per_pixel} bits")
    start = header_size + 12 * ncolors
    step, order = bits_per_pixel // 8, "little" if byte_order == 0 else "big"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    pixels = []
    for y in range(height):
        row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        line = []
        for x in range(width):
            v = int.from_bytes(row[x * step:(x + 1) * step], order)
            line.append(channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 | channel(v, masks[2]))
        pixels.append(line)
    return width, height, pixels


def main():
    capture_path, shot_path, scale = sys.argv[1], sys.argv[2], int(sys.argv[3])
    centred = sys.argv[4:] == ["--centred"]
    sw, sh, palette, shot = read_png(shot_path)
    ww, wh, full = read_xwd(capture_path)
    pw, ph = sw * scale, sh * scale
    left, top = ((ww - pw) // 2, (wh - ph) // 2) if centred else (0, 0)
    if (ww, wh) != (pw, ph) and not (centred and left >= 0 and top >= 0):
        print(f"window is {ww}x{wh}, expected {'at least ' if centred else ''}{pw}x{ph}")
        return 1
    border = [(x, y) for y in range(wh) for x in range(ww)
              if not (left <= x < left + pw and top <= y < top + ph) and full[y][x] != 0]
    if border:
        x, y = border[0]
        print(f"{len(border)} pixels around the picture are not black; ({x}, {y}) is {full[y][x]:06X}")
        return 1
    window = [row[left:left + pw] for row in full[top:top + ph]]
    ww, wh = pw, ph
    background = window[0][0] if shot[0][0] == 0 else None
    wrong = []
    for y in range(wh):
        for x in range(ww):
            index = shot[y // scale][x // scale]
            seen = window[y][x]
            if index == 0:
                if background is None:
                    background = seen
                expected = background
            else:
                expected = palette[index]
            if seen != expected:
                wrong.append((x, y, index, seen, expected))
    if background is not None and background not in palette:
        print(f"colour 0 shows {background:06X}, which is none of the 16 standard colours")
        return 1
    if wrong:
        print(f"{len(wrong)} of {ww * wh} window pixels differ from the shot; the first ones:")
        for x, y, index, seen, expected in wrong[:10]:
            print(f"  ({x}, {y}) colour {index}: window {seen:06X}, shot {expected:06X}")
        return 1
    used = sorted({i for row in shot for i in row})
    shown = f"{background:06X}" if background is not None else "unused"
    print(f"window {ww}x{wh} matches the shot: colours {used}, colour 0 shows {shown}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
