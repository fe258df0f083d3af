#!/usr/bin/env python3
"""Draws the window icon TesuriIcon.png: three parallel lines that turn a chamfered corner,
on a money-green tile. Standard library only; run it from this folder to redraw the icon."""
import math
import struct
import zlib

SIZE = 48
SUPER = 4  # samples per pixel along each axis

TILE = (192, 220, 192)
BORDER = (64, 112, 64)
INK = [(0, 0, 160), (192, 0, 0), (0, 112, 0)]

# Each line: an L from the bottom left up, across and down, its corner cut at 45 degrees.
def lines():
    out = []
    for k, inset in enumerate((10, 17, 24)):
        x0, y0 = inset, SIZE - 8
        x1, y1 = SIZE - 8, inset
        c = 6
        pts = [(x0, y0), (x0, y1 + c), (x0 + c, y1), (x1, y1)]
        out.append((pts, INK[k]))
    return out

def seg_dist(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))

def colour_at(x, y, polylines):
    r = 6.0
    # Rounded tile with a 2-pixel border.
    cx = min(max(x, r), SIZE - r)
    cy = min(max(y, r), SIZE - r)
    d = math.hypot(x - cx, y - cy)
    if d > r:
        return None
    colour = BORDER if d > r - 2 else TILE
    for pts, ink in polylines:
        if any(seg_dist(x, y, pts[i], pts[i + 1]) <= 1.6 for i in range(len(pts) - 1)):
            colour = ink
    return colour

def render():
    polylines = lines()
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    c = colour_at(px + (sx + 0.5) / SUPER, py + (sy + 0.5) / SUPER, polylines)
                    if c is not None:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
            n = acc[3]
            if n == 0:
                row += bytes(4)
            else:
                row += bytes([acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // (SUPER * SUPER)])
        rows.append(bytes(row))
    return b"".join(rows)

def png(width, height, raw):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

if __name__ == "__main__":
    with open("TesuriIcon.png", "wb") as f:
        f.write(png(SIZE, SIZE, render()))
