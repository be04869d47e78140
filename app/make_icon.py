#!/usr/bin/env python3
"""Draws the program's main icon: a family tree in gold on a blue tile.

Writes a 32 by 32 pixel, 256-colour .ico to the path given as the only
argument. Pixels outside the rounded tile are transparent.
"""
import struct
import sys

SIZE = 32

# Palette indices; the rest of the 256 entries stay black.
CLEAR, TILE, TILE_EDGE, GOLD, LIGHT_GOLD, TRUNK = range(6)
PALETTE = {
    CLEAR: (0, 0, 0),
    TILE: (0x24, 0x3F, 0x73),
    TILE_EDGE: (0x12, 0x22, 0x44),
    GOLD: (0xD9, 0xA4, 0x2B),
    LIGHT_GOLD: (0xF6, 0xDC, 0x8A),
    TRUNK: (0xB0, 0x7A, 0x1E),
}


def inside_tile(x, y, radius=6):
    """True inside the rounded square that fills the icon."""
    cx = min(max(x, radius), SIZE - 1 - radius)
    cy = min(max(y, radius), SIZE - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def draw():
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if inside_tile(x, y):
                edge = not all(inside_tile(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                pixels[y][x] = TILE_EDGE if edge else TILE

    def dot(cx, cy, r, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    pixels[y][x] = colour

    def line(x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            pixels[y][x] = colour
            pixels[y][x + 1] = colour

    # Trunk and ground: the founder at the root.
    line(15, 26, 15, 12, TRUNK)
    for x in range(8, 24):
        pixels[27][x] = TRUNK
    # Two generations of branches.
    line(15, 19, 8, 13, GOLD)
    line(15, 19, 22, 13, GOLD)
    line(8, 13, 6, 8, GOLD)
    line(8, 13, 11, 7, GOLD)
    line(22, 13, 19, 7, GOLD)
    line(22, 13, 24, 8, GOLD)
    # The people: one node per name.
    for cx, cy in ((6, 7), (11, 6), (20, 6), (25, 7), (15.5, 9)):
        dot(cx, cy, 2.2, LIGHT_GOLD)
    for cx, cy in ((8.5, 13), (22.5, 13)):
        dot(cx, cy, 1.6, GOLD)
    dot(15.5, 25, 2.2, LIGHT_GOLD)
    return pixels


def ico(pixels):
    palette = b"".join(struct.pack("<BBBB", *reversed(PALETTE.get(i, (0, 0, 0))), 0) for i in range(256))
    colour_rows = b"".join(bytes(row) for row in reversed(pixels))
    mask_rows = b""
    for row in reversed(pixels):
        bits = 0
        for x, index in enumerate(row):
            if index == CLEAR:
                bits |= 1 << (SIZE - 1 - x)
        mask_rows += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0, len(colour_rows) + len(mask_rows), 0, 0, 0, 0)
    image = header + palette + colour_rows + mask_rows
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as out:
        out.write(ico(draw()))


if __name__ == "__main__":
    main()
