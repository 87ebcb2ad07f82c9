#!/usr/bin/python3
"""The contrast of the text in rectangles of a screenshot, as a pupil would need to read it.

usage: text_contrast.py SHOT.ppm ORIGIN_X ORIGIN_Y NAME:X,Y,W,H ...
Each rectangle (in the window's client area, whose top-left pixel is at ORIGIN on the screenshot)
holds one text on its own background. The background is the commonest colour there, the text the
colour that differs most from it; prints "NAME CONTRAST BACKGROUND TEXT" per rectangle, with WCAG
2.2's contrast ratio of the two.
"""
import sys
from collections import Counter


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit(f"text_contrast.py: {path} is not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[pos:]


def luminance(rgb):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    ox, oy = int(sys.argv[2]), int(sys.argv[3])
    for spec in sys.argv[4:]:
        name, box = spec.split(":")
        x, y, w, h = map(int, box.split(","))
        colours = Counter()
        for row in range(oy + y, min(oy + y + h, height)):
            for col in range(ox + x, min(ox + x + w, width)):
                i = (row * width + col) * 3
                colours[tuple(pixels[i:i + 3])] += 1
        background = colours.most_common(1)[0][0]
        text = max(colours, key=lambda c: contrast(c, background))
        print(f"{name} {contrast(text, background):.2f} #{'%02x%02x%02x' % background} #{'%02x%02x%02x' % text}")


if __name__ == "__main__":
    main()
