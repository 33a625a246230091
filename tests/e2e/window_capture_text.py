#!/usr/bin/env python3
"""The exit screen's text screen as the PC showed it, and a window capture
(xwd) compared with it.

usage: window_capture_text.py CAPTURE.xwd PROGRAM_OUTPUT

The program's standard output holds the lines the exit screen wrote. On the
text screen they stand from the top: light grey on black where the screen
was cleared, the makers' notice in light grey on blue, the farewell box in
white on blue, every cell in the 8x14 font of code page 866 (the console
font /usr/share/consolefonts/alt-8x14.psf.gz, drawn here independently of
the program). Every window pixel must show that picture at scale 1.
Exit status 0 when they agree.
"""
import gzip
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_capture_check import read_xwd  # noqa: E402

FONT = "/usr/share/consolefonts/alt-8x14.psf.gz"
STANDARD = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
GREY_ON_BLUE, WHITE_ON_BLUE, CLEARED = (7, 1), (15, 1), (7, 0)


def font():
    data = gzip.open(FONT).read()
    assert data[:2] == b"\x36\x04" and data[3] == 14, "an 8x14 PSF1 font"
    return [data[4 + 14 * i:4 + 14 * (i + 1)] for i in range(256)]


def exit_screen_cells(output):
    """80x25 cells (byte, (ink, paper)) of the exit screen whose text the
    program wrote as `output` (UTF-8): the notice is the first line with
    text, the box the five lines after the blank one that follows it."""
    lines = output.split("\n")
    notice = next(i for i, line in enumerate(lines) if line.strip())
    cells = [[(32, CLEARED)] * 80 for _ in range(25)]
    for row, line in enumerate(lines[:25]):
        colours = GREY_ON_BLUE if row == notice else WHITE_ON_BLUE
        for column, byte in enumerate(line.encode("cp866")[:80]):
            cells[row][column] = (byte, colours)
    return cells


def exit_screen_picture(output):
    """The exit screen as 350 rows of 640 RGB colours."""
    glyphs = font()
    picture = []
    for cell_row in exit_screen_cells(output):
        for y in range(14):
            line = []
            for byte, (ink, paper) in cell_row:
                bits = glyphs[byte][y]
                line += [STANDARD[ink] if bits & (0x80 >> x) else STANDARD[paper] for x in range(8)]
            picture.append(line)
    return picture


def main():
    capture_path, output_path = sys.argv[1], sys.argv[2]
    with open(output_path, encoding="utf-8") as f:
        expected = exit_screen_picture(f.read())
    width, height, window = read_xwd(capture_path)
    if (width, height) != (640, 350):
        print(f"window is {width}x{height}, expected 640x350")
        return 1
    wrong = [(x, y) for y in range(350) for x in range(640) if window[y][x] != expected[y][x]]
    if wrong:
        x, y = wrong[0]
        print(f"{len(wrong)} window pixels differ from the exit screen; first ({x}, {y}): "
              f"window {window[y][x]:06X}, expected {expected[y][x]:06X}")
        return 1
    print("the window shows the exit screen's text")
    return 0


if __name__ == "__main__":
    sys.exit(main())
