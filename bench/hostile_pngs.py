#!/usr/bin/env python3
"""Writes the hostile PNGs of the benchmark's (j) into the folder given: inflate.png, a
16 x 16 indexed picture whose image data inflates to 2 GB (a file of about 2 MB), and
big.png, a 4096 x 4096 grey picture (which no 48 x 32 cell divides)."""
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, colour_type, plte, idat):
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + (chunk(b"PLTE", plte) if plte else b"") +
            chunk(b"IDAT", idat) + chunk(b"IEND", b""))


def main(folder):
    packer = zlib.compressobj(9)
    rows = bytes(16 * 17)  # 16 rows, each its filter byte and 16 indices
    parts = [packer.compress(rows)]
    zeros = bytes(1 << 20)
    for _ in range(2048):  # 2 GB past the rows the header asks for
        parts.append(packer.compress(zeros))
    parts.append(packer.flush())
    palette = b"".join(bytes((0x55 * (i % 4), 0x55 * (i // 4 % 4), 0)) for i in range(16))
    with open(folder + "/inflate.png", "wb") as out:
        out.write(png(16, 16, 3, palette, b"".join(parts)))
    side = 4096
    big = zlib.compress(bytes(side + 1) * side, 9)
    with open(folder + "/big.png", "wb") as out:
        out.write(png(side, side, 0, None, big))


if __name__ == "__main__":
    main(sys.argv[1])
