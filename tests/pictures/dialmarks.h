#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

// Measuring the marks printed on a meter's dial (ticks, labels) from pixels, as seen from the point
// about which the needle turns. Angles are the needle's: degrees from straight up, positive to the left.

struct InkPixel
{
    double x; // pixel centre, relative to the pivot
    double y;
    double r;
    double angle;
    double ink;
    bool solid; // darker than half-way from the dial to black
};

// The dial inside a face's frame and above its band, in face pixels: where the scale is printed.
inline constexpr QRect faceDialArea(QPoint(4, 4), QPoint(195, 106));

// Every inked pixel of `area` between the two distances from `pivot` (a point in the image's
// continuous coordinates, where pixel (x, y) covers x..x+1 and y..y+1).
std::vector<InkPixel> inkAround(const QImage &image, QRect area, QPointF pivot, double minRadius,
                                double maxRadius);

// What a group of ink pixels says about the mark they make: its direction from the pivot (from the
// ink's centroid), how far the line through it passes from the pivot (its principal axis), and its
// radial extent.
struct Mark
{
    double angle = 0;
    double centroidRadius = 0;
    double axisMiss = 0;
    double inner = 1e9; // nearest and farthest solid pixel from the pivot
    double outer = 0;
    double radialExtent = 0; // along the nominal direction, solid pixels only
    int pixels = 0;
    QPointF centroid;      // relative to the pivot
    QPointF axisDirection; // unit vector along the mark
};

// Marks with a part on their axis that is no part of their height (the comma of "0,5") are measured
// for height from their pixels more than `offAxis` either side of the axis.
struct HeightRule
{
    double offAxis = 0.0;
};

// The mark made by the ink within `halfWindow` degrees of `nominal`.
Mark measureMark(const std::vector<InkPixel> &ink, double nominal, double halfWindow, HeightRule height = {});

double degreesOf(double radians);
