#!/usr/bin/env python3
"""Wraps a PNG picture in a Windows icon file (one PNG-compressed image, as Windows Vista and
later read it). Usage: png_to_ico.py IN.png OUT.ico"""
import struct
import sys


def main():
    src, dst = sys.argv[1], sys.argv[2]
    with open(src, "rb") as f:
        png = f.read()
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("png_to_ico: not a PNG file: " + src)
    width, height = struct.unpack(">II", png[16:24])
    # ICONDIR, then one ICONDIRENTRY; a size of 256 is written as 0.
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(dst, "wb") as f:
        f.write(header + entry + png)


main()
