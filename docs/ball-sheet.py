#!/usr/bin/env python3
"""Draws docs/ball-sheet-in.png: four 24x24 frames of a bouncing ball, left to right,
in colours of the EGA default palette (an RGB PNG, as another pixel editor would save
it). The README turns it into a set with pixmora-convert and back into a picture."""
import struct
import sys
import zlib

W, H, FRAMES = 24, 24, 4
# RGB of the default palette's attributes used here.
COLOURS = {0: (0, 0, 0), 4: (0xAA, 0, 0), 6: (0xAA, 0x55, 0), 12: (0xFF, 0x55, 0x55),
           15: (0xFF, 0xFF, 0xFF), 8: (0x55, 0x55, 0x55)}
# Per frame: the ball's centre height and its half width and half height (squashed on
# the ground).
BALLS = [(6, 6, 6), (11, 6, 6), (16, 6, 6), (18, 8, 4)]


def pixel(frame, x, y):
    cy, rx, ry = BALLS[frame]
    cx = 12
    if y == 23:
        return 6  # the ground
    if y == 22 and abs(x - cx) <= rx - 1 + frame:
        return 8  # the shadow grows as the ball comes down
    dx, dy = (x - cx) / rx, (y - cy) / ry
    d = dx * dx + dy * dy
    if d > 0.9:
        return 0
    hx, hy = (x - (cx - rx * 0.4)) / rx, (y - (cy - ry * 0.4)) / ry
    if hx * hx + hy * hy < 0.06:
        return 15
    return 12 if hx * hx + hy * hy < 0.35 else 4


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


rows = []
for y in range(H):
    row = bytearray([0])
    for frame in range(FRAMES):
        for x in range(W):
            row += bytes(COLOURS[pixel(frame, x, y)])
    rows.append(bytes(row))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W * FRAMES, H, 8, 2, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))
with open(sys.argv[1] if len(sys.argv) > 1 else "ball-sheet-in.png", "wb") as out:
    out.write(png)
