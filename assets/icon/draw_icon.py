#!/usr/bin/env python3
"""Draws the application icon: the circuit symbol of an ammeter, a ring with an A and its two leads.

Writes labwork.png (what Qt shows) and labwork.ico (the MAINICON of a Windows build): 32 x 32 pixels in
the 16 colours of the standard Windows palette, with a 1-bit transparency mask. Needs nothing beyond
Python's standard library: python3 assets/icon/draw_icon.py
"""

import math
import struct
import zlib
from pathlib import Path

SIZE = 32
# The 16-colour palette of Windows icons, by index.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, DARK_RED, NAVY, SILVER, GREY, RED, BLUE, WHITE = 0, 1, 4, 7, 8, 9, 12, 15
TRANSPARENT = None

LETTER_A = [
    "...###...",
    "...###...",
    "..##.##..",
    "..##.##..",
    ".##...##.",
    ".##...##.",
    ".#######.",
    "##.....##",
    "##.....##",
    "##.....##",
    "##.....##",
]


def draw():
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    centre = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            distance = math.hypot(x - centre, y - centre)
            if distance <= 9.6:
                pixels[y][x] = WHITE
            elif distance <= 10.6:
                pixels[y][x] = BLUE
            elif distance <= 12.0:
                pixels[y][x] = NAVY
            elif distance <= 12.6:
                pixels[y][x] = GREY
    # The leads, two pixels thick, from the edges of the icon to the ring.
    for y in (15, 16):
        for x in list(range(0, 4)) + list(range(28, 32)):
            pixels[y][x] = BLACK
    # A faint shade on the lower right of the face gives the ring some depth.
    for y in range(SIZE):
        for x in range(SIZE):
            distance = math.hypot(x - centre, y - centre)
            if 8.6 < distance <= 9.6 and x + y > 2 * centre + 4:
                pixels[y][x] = SILVER
    top = 10
    left = (SIZE - len(LETTER_A[0])) // 2
    for row, line in enumerate(LETTER_A):
        for column, mark in enumerate(line):
            if mark == "#":
                pixels[top + row][left + column] = DARK_RED if column in (0, 8) or row == 0 else RED
    return pixels


def png_bytes(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    # Index 16 is the transparent entry; the picture needs 17 palette entries, so 8 bits per pixel.
    palette = b"".join(bytes(colour) for colour in PALETTE) + bytes((0, 0, 0))
    alpha = bytes([255] * 16 + [0])
    raw = b"".join(b"\0" + bytes(16 if p is TRANSPARENT else p for p in row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", palette) + chunk(b"tRNS", alpha)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico_bytes(pixels):
    # Rows run bottom-up; colour is 4 bits per pixel, the mask 1 bit (1 = transparent), each row
    # padded to 4 bytes. Transparent pixels are black in the colour plane, as Windows expects.
    colour_rows = []
    mask_rows = []
    for row in reversed(pixels):
        indices = [0 if p is TRANSPARENT else p for p in row]
        colour_rows.append(bytes((indices[i] << 4) | indices[i + 1] for i in range(0, SIZE, 2)))
        bits = 0
        for p in row:
            bits = (bits << 1) | (1 if p is TRANSPARENT else 0)
        mask_rows.append(bits.to_bytes(SIZE // 8, "big"))
    colour = b"".join(colour_rows)
    mask = b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(colour) + len(mask), 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    image = header + palette + colour + mask
    assert len(image) == 744
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


def main():
    here = Path(__file__).resolve().parent
    pixels = draw()
    (here / "labwork.png").write_bytes(png_bytes(pixels))
    (here / "labwork.ico").write_bytes(ico_bytes(pixels))


if __name__ == "__main__":
    main()
