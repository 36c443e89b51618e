#!/usr/bin/env python3
"""Writes a model file for the end-to-end tests from a list of blocks.

    model_file.py OUT.bmp [--count N] < BLOCKS

Each line of BLOCKS is "level x y shape rotation colour", the fields that
app_blocks (app_lib.sh) prints for a saved model. The file is a plain 8-bit
grey BMP of 64 x 64 pixels whose pixels' two low bits carry the block count
(16 pixels) and then each block's number (12 pixels), low bits first, in
the order the pixels are stored: a picture that the program did not write,
which it opens as an untitled copy holding those blocks (list them level by
level from the bottom, as the placing rules read them).
"""
import struct
import sys

SIDE = 64


def block_number(level, x, y, shape, rotation, colour):
    return level + 16 * (y + 32 * (x + 32 * (colour + 5 * (rotation + 4 * shape))))


def main():
    blocks = [tuple(int(v) for v in line.split()) for line in sys.stdin if line.strip()]
    bits = []

    def put(value, pairs):
        for _ in range(pairs):
            bits.append(value & 3)
            value >>= 2

    count = len(blocks)
    if len(sys.argv) == 4 and sys.argv[2] == "--count":
        count = int(sys.argv[3]) & 0xFFFFFFFF
    elif len(sys.argv) != 2:
        sys.exit("usage: model_file.py OUT.bmp [--count N] < BLOCKS")
    put(count, 16)
    for b in blocks:
        put(block_number(*b), 12)
    if len(bits) > SIDE * SIDE:
        sys.exit("too many blocks for a 64 x 64 picture")
    pixels = bytes(4 * 40 + (bits[k] if k < len(bits) else 0) for k in range(SIDE * SIDE))
    table = b"".join(struct.pack("<BBBB", g, g, g, 0) for g in range(256))
    offset = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(sys.argv[1], "wb") as out:
        out.write(header + info + table + pixels)


if __name__ == "__main__":
    main()
