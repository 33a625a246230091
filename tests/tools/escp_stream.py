#!/usr/bin/env python3
"""The bytes one "GO PRINT !" sends to LPT1, worked out from a screen shot
taken just before F7: the plot, and with --panel the transfer-function
panel, each as one run of 8-row bit-image bands between ESC, 2 marks, with
the comment line before (--top) or after the graph.

  escp_stream.py SHOT OUT --mode N [--inverse] [--top] [--comment TEXT] [--panel]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_reader import read_png  # noqa: E402

ESC = 27


def run(rows, origin, columns, bottom, background, args):
    """One run over viewport rows 1..bottom, columns 1..columns of the
    viewport whose top left corner is `origin`."""
    ox, oy = origin
    comment = args.comment.encode("cp866") + b"\r\n"
    out = bytearray()
    if args.top:
        out += bytes([ESC, 2]) + comment
    out += bytes([ESC, 2])
    out += {1: bytes([ESC, 51, 25]), 3: bytes([ESC, 51, 21])}.get(args.mode, b"")
    command = bytes([ESC, 76]) if args.mode == 1 else bytes([ESC, 42, args.mode])
    for y in range(1, bottom, 8):
        out += command + bytes([columns % 256, columns // 256])
        for x in range(1, columns + 1):
            b = 0
            for i in range(8):
                if y + i <= bottom and rows[oy + y + i][ox + x] != background:
                    b |= 128 >> i
            out.append(255 - b if args.inverse else b)
        out.append(10)
    out += bytes([ESC, 2])
    if not args.top:
        out += comment
    return bytes(out)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("shot")
    p.add_argument("out")
    p.add_argument("--mode", type=int, choices=(1, 2, 3, 4), required=True)
    p.add_argument("--inverse", action="store_true")
    p.add_argument("--top", action="store_true")
    p.add_argument("--comment", default="")
    p.add_argument("--panel", action="store_true")
    args = p.parse_args()
    _, _, _, rows = read_png(args.shot)
    stream = run(rows, (210, 15), 420, 235, 7, args)
    if args.panel:
        stream += run(rows, (220, 300), 408, 48, 2, args)
    with open(args.out, "wb") as f:
        f.write(stream)


if __name__ == "__main__":
    main()
