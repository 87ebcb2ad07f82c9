#!/usr/bin/env python3
"""Draws the application icon: the circuit symbol of an ammeter, a ring with an A and its two leads.

Writes labwork.png (what Qt shows) and labwork.ico (the MAINICON of a Windows build): 32 x 32 pixels in
the 16 colours of the standard Windows palette, with a 1-bit transparency mask.

Writes also the icon of the desktop entry, hicolor/NxN/apps/org.labwork.Labwork.png, in full colour at
each size a desktop asks for. Each size is drawn for its own pixel grid rather than scaled from another:
the leads and the letter's bars fall on whole pixels, and up to 32 px the A is a hand-set pixel pattern,
since a scaled outline blurs into a smudge there.

Needs nothing beyond Python's standard library: /usr/bin/python3 assets/icon/draw_icon.py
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


# --- The desktop entry's icon, in full colour ---

ICON_NAME = "org.labwork.Labwork"
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# The letter A as pixel patterns for the small sizes, where an outline cannot keep its strokes sharp.
SMALL_LETTERS = {
    16: [
        ".###.",
        "##.##",
        "#...#",
        "#####",
        "#...#",
        "#...#",
    ],
    22: [
        "..###..",
        ".##.##.",
        ".#...#.",
        "##...##",
        "#######",
        "##...##",
        "##...##",
        "##...##",
    ],
    24: [
        "..###..",
        "..###..",
        ".##.##.",
        ".##.##.",
        "##...##",
        "#######",
        "##...##",
        "##...##",
        "##...##",
    ],
    32: LETTER_A,
}

LEAD = (0x22, 0x22, 0x22)
OUTLINE = (0x70, 0x70, 0x70)
NAVY_LIGHT, NAVY_DARK = (0x30, 0x44, 0xB0), (0x0C, 0x14, 0x5C)
BLUE_RIM = (0x2A, 0x5C, 0xFF)
FACE_LIGHT, FACE_SHADE = (0xFF, 0xFF, 0xFF), (0xC8, 0xC8, 0xC8)
LETTER_RED, LETTER_EDGE = (0xE0, 0x10, 0x10), (0x80, 0x00, 0x00)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


class ThemeIcon:
    """The geometry of one size, in pixels, with the origin at the icon's top-left corner."""

    def __init__(self, size):
        self.size = size
        self.centre = size / 2
        # The ring's radii in the proportions of the 16-colour icon, and never thinner than a pixel.
        self.face = 0.30 * size
        self.blue = self.face + max(0.6, 0.031 * size)
        self.navy = self.blue + max(0.9, 0.044 * size)
        self.outline = self.navy + max(0.4, 0.019 * size)
        # The leads: an even number of rows, so that they sit on the centre line.
        thickness = max(2, 2 * round(size / 32))
        self.lead_top = size // 2 - thickness // 2
        self.lead_bottom = self.lead_top + thickness
        self.pattern = SMALL_LETTERS.get(size)
        if self.pattern is None:
            self._outline_letter()
        else:
            rows, columns = len(self.pattern), len(self.pattern[0])
            self.pattern_left = (size - columns) // 2
            # The 16-colour icon's letter stands on row 10 of 32; the others stand centred.
            self.pattern_top = 10 if size == 32 else (size - rows + 1) // 2

    def _outline_letter(self):
        # The A as its outer outline less two holes: the counter above the bar and the notch between the
        # legs below it. The legs' inner edges run parallel to the outer ones, a stroke's width inside.
        size, c = self.size, self.centre
        top, bottom = round(0.28 * size), round(0.69 * size)
        half_width, stroke, apex = 0.17 * size, 0.072 * size, 0.08 * size
        bar_top = round(0.53 * size)
        bar_bottom = bar_top + max(2, round(0.065 * size))

        def inner_left(y):
            return c - half_width + stroke + (bottom - y) * (half_width - apex / 2) / (bottom - top)

        def inner_right(y):
            return 2 * c - inner_left(y)

        meet = bottom - (c - (c - half_width + stroke)) * (bottom - top) / (half_width - apex / 2)
        self.letter_outer = [(c - half_width, bottom), (c - apex / 2, top), (c + apex / 2, top), (c + half_width, bottom)]
        self.letter_holes = [
            [(inner_left(bar_top), bar_top), (c, meet), (inner_right(bar_top), bar_top)],
            [(inner_left(size), size), (inner_left(bar_bottom), bar_bottom),
             (inner_right(bar_bottom), bar_bottom), (inner_right(size), size)],
        ]
        self.edge = 0.012 * size

    def _in_letter(self, x, y, grow):
        return inside_convex(self.letter_outer, x, y, grow) and not any(
            inside_convex(hole, x, y, -grow) for hole in self.letter_holes)

    def colour(self, x, y):
        """The colour of the point (x, y) as (r, g, b, a), a being 0 or 1."""
        c, size = self.centre, self.size
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        # How far a point lies toward the lower right, where the light from the upper left does not reach.
        shade = (dx + dy) / (2 * self.outline)
        if self.pattern is not None:
            row, column = math.floor(y) - self.pattern_top, math.floor(x) - self.pattern_left
            if 0 <= row < len(self.pattern) and 0 <= column < len(self.pattern[0]):
                if self.pattern[row][column] == "#":
                    edge = size == 32 and (column in (0, len(self.pattern[0]) - 1) or row == 0)
                    return LETTER_EDGE + (1,) if edge else LETTER_RED + (1,)
        elif r <= self.face:
            if self._in_letter(x, y, 0):
                return LETTER_RED + (1,)
            if self._in_letter(x, y, self.edge):
                return LETTER_EDGE + (1,)
        if r <= self.face:
            return mix(FACE_LIGHT, FACE_SHADE, (shade - 0.1) * 1.4 if r > 0.55 * self.face else 0) + (1,)
        if r <= self.blue:
            return BLUE_RIM + (1,)
        if r <= self.navy:
            return mix(NAVY_LIGHT, NAVY_DARK, shade + 0.5) + (1,)
        if r <= self.outline:
            return OUTLINE + (1,)
        if self.lead_top <= y < self.lead_bottom:
            return LEAD + (1,)
        return (0, 0, 0, 0)

    def render(self):
        # Small sizes need more samples per pixel for a round ring; large ones have pixels enough.
        samples = 8 if self.size <= 48 else 4 if self.size <= 128 else 3
        rows = []
        for py in range(self.size):
            row = []
            for px in range(self.size):
                total = [0, 0, 0, 0]
                for sy in range(samples):
                    for sx in range(samples):
                        r, g, b, a = self.colour(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples)
                        total[0] += r * a
                        total[1] += g * a
                        total[2] += b * a
                        total[3] += a
                covered = total[3]
                if covered == 0:
                    row.append((0, 0, 0, 0))
                else:
                    row.append(tuple(round(v / covered) for v in total[:3]) + (round(255 * covered / samples**2),))
            rows.append(row)
        return rows


def inside_convex(polygon, x, y, grow):
    """Whether (x, y) lies in the convex polygon (clockwise on screen) grown outward by `grow` pixels."""
    for i, (ax, ay) in enumerate(polygon):
        bx, by = polygon[(i + 1) % len(polygon)]
        length = math.hypot(bx - ax, by - ay)
        if ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / length < -grow:
            return False
    return True


def rgba_png_bytes(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    size = len(rows)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    here = Path(__file__).resolve().parent
    pixels = draw()
    (here / "labwork.png").write_bytes(png_bytes(pixels))
    (here / "labwork.ico").write_bytes(ico_bytes(pixels))
    for size in THEME_SIZES:
        folder = here / "hicolor" / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"{ICON_NAME}.png").write_bytes(rgba_png_bytes(ThemeIcon(size).render()))


if __name__ == "__main__":
    main()
