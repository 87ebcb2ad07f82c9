#!/usr/bin/python3
"""Reads the angle of a meter needle in a screenshot of a window shown at any scale.

usage: needle_reader.py SCREENSHOT CLIENT_X CLIENT_Y SCALE OVERLAY_X OVERLAY_Y

SCREENSHOT is a binary PPM (P6) of the root window; CLIENT_X, CLIENT_Y the window's client origin in
it; SCALE the device pixels per layout pixel; OVERLAY_X, OVERLAY_Y the needle overlay's top-left in
the window's layout pixels. The needle turns about the overlay's point (77, 83), 0 degrees upright and
positive to the left. Prints the angle, in whole degrees, whose ray from the pivot is darkest, and
fails where no ray is clearly darker than the meter face around it.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from ppm import read_ppm  # noqa: E402

PIVOT = (77, 83)
# Along the inner part of the needle only: the scale's marks lie near its tip.
INNER, OUTER = 22, 62


def main():
    path = sys.argv[1]
    cx, cy = int(sys.argv[2]), int(sys.argv[3])
    scale = float(sys.argv[4])
    ox, oy = int(sys.argv[5]), int(sys.argv[6])
    width, height, pixels = read_ppm(path, "needle_reader.py")

    def darkness(lx, ly):
        x = int(round(cx + lx * scale))
        y = int(round(cy + ly * scale))
        if not (0 <= x < width and 0 <= y < height):
            return 0.0
        i = (y * width + x) * 3
        return 255.0 - (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3.0

    scores = {}
    for degrees in range(-70, 71):
        a = math.radians(degrees)
        total = 0.0
        for r in range(INNER, OUTER):
            total += darkness(ox + PIVOT[0] - r * math.sin(a), oy + PIVOT[1] - r * math.cos(a))
        scores[degrees] = total / (OUTER - INNER)
    best = max(scores, key=scores.get)
    ordered = sorted(scores.values())
    median = ordered[len(ordered) // 2]
    if scores[best] < median + 60:
        sys.exit("needle_reader.py: no needle stands out (darkest ray %.0f, median %.0f)" % (scores[best], median))
    print(best)


main()
