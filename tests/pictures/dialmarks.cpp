/*
 * Turns a dial picture into weighted ink pixels around a pivot, then reduces the ones near a given
 * direction to one mark. The first step fixes the polar coordinates and weights, so the second can
 * be called repeatedly on one vector with different angles. Positions stay relative to the pivot
 * throughout, which makes the pivot the origin of every distance and axis computed here.
 */
#include "dialmarks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Ink of a dial pixel: black ticks and digits count fully, the cream dial and its dither not at all.
double inkOf(QRgb c)
{
    return std::max(0, 200 - qGray(c));
}

} // namespace

double degreesOf(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

std::vector<InkPixel> inkAround(const QImage &image, QRect area, QPointF pivot, double minRadius,
                                double maxRadius)
{
    std::vector<InkPixel> out;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // QImage::pixel needs valid coordinates, so `area` must lie inside the image.
            const QRgb c = image.pixel(x, y);
            const double ink = inkOf(c);
            if (ink <= 0)
                continue;
            const double dx = x + 0.5 - pivot.x();
            const double dy = y + 0.5 - pivot.y();
            const double r = std::hypot(dx, dy);
            if (r < minRadius || r > maxRadius)
                continue;
            // Negating both arguments puts zero straight up and positive to the left: dx = -1, dy
            // = 0 gives atan2(1, 0), or 90 degrees.
            out.push_back({dx, dy, r, degreesOf(std::atan2(-dx, -dy)), ink, qGray(c) < 128});
        }
    return out;
}

Mark measureMark(const std::vector<InkPixel> &ink, double nominal, double halfWindow, HeightRule height)
{
    Mark mark;
    double sum = 0, cx = 0, cy = 0;
    std::vector<const InkPixel *> chosen;
    // The difference does not wrap at 180 degrees, so `nominal` must stay clear of straight down.
    for (const InkPixel &p : ink)
        if (std::abs(p.angle - nominal) <= halfWindow) {
            chosen.push_back(&p);
            sum += p.ink;
            cx += p.ink * p.x;
            cy += p.ink * p.y;
        }
    mark.pixels = int(chosen.size());
    if (sum <= 0)
        return mark;
    cx /= sum;
    cy /= sum;
    double sxx = 0, syy = 0, sxy = 0;
    for (const InkPixel *p : chosen) {
        sxx += p->ink * (p->x - cx) * (p->x - cx);
        syy += p->ink * (p->y - cy) * (p->y - cy);
        sxy += p->ink * (p->x - cx) * (p->y - cy);
    }
    // Half the angle of the second moments gives the long axis: an upright stroke has sxx near 0,
    // so atan2(0, -syy) / 2 is 90 degrees.
    const double axis = 0.5 * std::atan2(2 * sxy, sxx - syy);
    const double ux = std::cos(axis);
    const double uy = std::sin(axis);
    mark.axisMiss = std::abs(cx * uy - cy * ux); // distance of the pivot (the origin) from the axis
    mark.centroid = QPointF(cx, cy);
    mark.axisDirection = QPointF(ux, uy);
    mark.angle = degreesOf(std::atan2(-cx, -cy));
    mark.centroidRadius = std::hypot(cx, cy);
    const double rx = -std::sin(nominal * std::numbers::pi / 180.0);
    const double ry = -std::cos(nominal * std::numbers::pi / 180.0);
    double lo = 1e9, hi = -1e9;
    for (const InkPixel *p : chosen) {
        if (!p->solid)
            continue;
        mark.inner = std::min(mark.inner, p->r);
        mark.outer = std::max(mark.outer, p->r);
        const double along = p->x * rx + p->y * ry;
        const double across = std::abs(p->x * ry - p->y * rx);
        if (across >= height.offAxis) {
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
    }
    // Pixel centres 10 apart cover 11 pixels, hence the added 1.
    mark.radialExtent = hi - lo + 1.0;
    return mark;
}
