#!/usr/bin/env python3
"""Writes the program's icon, resources/vimo.ico, from the pixel drawings below.

The icon is a red toy brick: a 2 x 2 brick with four studs, seen from the
front, a little from above and from the right, in three images:

  1. 32 x 32 pixels, 16 colours
  2. 16 x 16 pixels, 16 colours (a smaller brick of two studs, seen head-on)
  3. 32 x 32 pixels, monochrome (the first drawing in black and white)

Each drawing is a grid of characters, one per pixel, top row first:

  .  transparent
  K  black outline
  R  red face
  M  dark red face (the side away from the light)
  W  white highlight on a stud

In the monochrome image R and W are white, K is black and M is a
black-and-white checkerboard, which reads as a grey side.

Usage: make_icon.py [OUTPUT]   (default: resources/vimo.ico next to this tool)
"""

import os
import struct
import sys

BRICK_32 = """
................................
................................
................................
................................
................................
........KKKK.......KKKK.........
.......KRRRRK.....KRRRRK........
......KRWRRRRK...KRWRRRRK.......
.....KKKKRRRKK..KKKKRRRKK.......
....KRRRRKKKMKKKRRRRKKKMKKKKKKK.
...KRWRRRRKMMKKRWRRRRKMMKRRRRKK.
...KKRRRRKKKKRKKRRRRKKKKRRRRKMK.
...KRKKKKMKRRRKRKKKKMKRRRRRKMMK.
...KRRRRMMKRRRKRRRRMMKRRRRKMMMK.
..KRKKKKKKRRRRRKKKKKKRRRRKMMMMK.
.KKKKKKKKKKKKKKKKKKKKKKKKMMMMMK.
.KRRRRRRRRRRRRRRRRRRRRRRKMMMMMK.
.KRRRRRRRRRRRRRRRRRRRRRRKMMMMMK.
.KRRRRRRRRRRRRRRRRRRRRRRKMMMMMK.
.KRRRRRRRRRRRRRRRRRRRRRRKMMMMMK.
.KRRRRRRRRRRRRRRRRRRRRRRKMMMMMK.
.KRRRRRRRRRRRRRRRRRRRRRRKMMMMMK.
.KRRRRRRRRRRRRRRRRRRRRRRKMMMMK..
.KRRRRRRRRRRRRRRRRRRRRRRKMMMK...
.KRRRRRRRRRRRRRRRRRRRRRRKMMK....
.KRRRRRRRRRRRRRRRRRRRRRRKMK.....
.KRRRRRRRRRRRRRRRRRRRRRRKK......
.KKKKKKKKKKKKKKKKKKKKKKKK.......
................................
................................
................................
................................
"""

BRICK_16 = """
................
................
................
...KKKK..KKKK...
..KWRRRKKWRRRK..
..KRRRMKKRRRMK..
.KKKKKKKKKKKKKK.
.KRRRRRRRRRRRRK.
.KKKKKKKKKKKKKK.
.KRRRRRRRRRRRMK.
.KRRRRRRRRRRRMK.
.KRRRRRRRRRRRMK.
.KRRRRRRRRRRRMK.
.KMMMMMMMMMMMMK.
.KKKKKKKKKKKKKK.
................
"""

# The 16 colours of a 4-bit icon, as (red, green, blue), in the usual order.
PALETTE_16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
COLOUR_INDEX = {".": 0, "K": 0, "R": 9, "M": 1, "W": 15}

PALETTE_2 = [(0x00, 0x00, 0x00), (0xFF, 0xFF, 0xFF)]


def mono_index(char, x, y):
    if char in "RW":
        return 1
    if char == "M":
        return (x + y) & 1
    return 0


def parse(drawing, size):
    rows = [line for line in drawing.strip("\n").split("\n")]
    if len(rows) != size or any(len(row) != size for row in rows):
        raise ValueError("a drawing must be %d x %d characters" % (size, size))
    for row in rows:
        for char in row:
            if char not in COLOUR_INDEX:
                raise ValueError("unknown pixel character %r" % char)
    return rows


def row_bytes(bits_per_pixel, width):
    """Bytes in one stored row, padded to whole 32-bit words."""
    return (width * bits_per_pixel + 31) // 32 * 4


def pack_rows(rows, bits_per_pixel, value):
    """Bottom-up rows of pixel values, value(char, x, y) each, packed high bits first."""
    width = len(rows[0])
    stride = row_bytes(bits_per_pixel, width)
    out = bytearray()
    for y in range(len(rows) - 1, -1, -1):
        line = bytearray(stride)
        for x, char in enumerate(rows[y]):
            bit = x * bits_per_pixel
            shift = 8 - bits_per_pixel - bit % 8
            line[bit // 8] |= value(char, x, y) << shift
        out += line
    return bytes(out)


def icon_image(rows, bits_per_pixel, palette, value):
    """One icon image: header, colour table, colour bits, then the transparency mask."""
    size = len(rows)
    colour_bits = pack_rows(rows, bits_per_pixel, lambda c, x, y: 0 if c == "." else value(c, x, y))
    mask_bits = pack_rows(rows, 1, lambda c, x, y: 1 if c == "." else 0)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits_per_pixel, 0,
                         len(colour_bits) + len(mask_bits), 0, 0, len(palette), 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    return header + table + colour_bits + mask_bits


def make_icon():
    big = parse(BRICK_32, 32)
    small = parse(BRICK_16, 16)
    images = [
        (32, 16, 4, icon_image(big, 4, PALETTE_16, lambda c, x, y: COLOUR_INDEX[c])),
        (16, 16, 4, icon_image(small, 4, PALETTE_16, lambda c, x, y: COLOUR_INDEX[c])),
        (32, 2, 1, icon_image(big, 1, PALETTE_2, mono_index)),
    ]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, colours, bits, data in images:
        entries += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, _, _, data in images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "resources", "vimo.ico")
    output = sys.argv[1] if len(sys.argv) > 1 else default
    with open(output, "wb") as f:
        f.write(make_icon())
    print("wrote %s" % os.path.normpath(output))


if __name__ == "__main__":
    main()
