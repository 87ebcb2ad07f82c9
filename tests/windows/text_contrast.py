#!/usr/bin/python3
"""The contrast of the text in rectangles of a screenshot, as a pupil would need to read it.

usage: text_contrast.py SHOT.ppm ORIGIN_X ORIGIN_Y NAME:X,Y,W,H ...
Each rectangle (in the window's client area, whose top-left pixel is at ORIGIN on the screenshot)
holds one text on its own background. The background is the commonest colour there, the text the
colour that differs most from it; prints "NAME CONTRAST BACKGROUND TEXT" per rectangle, with WCAG
2.2's contrast ratio of the two.
"""
import os
import sys
from collections import Counter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from ppm import read_ppm  # noqa: E402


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
    width, height, pixels = read_ppm(sys.argv[1], "text_contrast.py")
    ox, oy = int(sys.argv[2]), int(sys.argv[3])
    for rectangle in sys.argv[4:]:
        name, box = rectangle.split(":")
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
