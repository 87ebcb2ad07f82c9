#include "wireband.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wireband {

namespace {

constexpr int darkEdge = bandWidth - 1;

// Where the bare conductor lies across the band, counted from the lit edge: the dark line on the band's
// dark side, one line left open, then the light grey and the grey one.
constexpr int bareDarkLine = 4;
constexpr int bareLightLine = 2;
constexpr int bareGreyLine = 1;

// The coil is kept to a handful of grey levels and coverages, so that the wiring pictures stay within one
// GIF colour table and every colour of the wire survives exactly.
constexpr int coilGreyLevels = 5;
constexpr int coilCoverageLevels = 4;
constexpr int coilSubsamples = 4; // per pixel and axis
constexpr double coilSlantDegrees = 24.0;
constexpr double coilWhiteWidth = 2.0;
constexpr double coilOutlineWidth = 0.9; // on each side of the white
constexpr double coilLoopRadius = 2.9;   // along the wire, to the middle of the ring

bool isHorizontal(const Leg &leg)
{
    return leg.orientation == Qt::Horizontal;
}

int step(const Leg &leg)
{
    return leg.to >= leg.from ? 1 : -1;
}

QRect legRect(const Leg &leg)
{
    const int lo = std::min(leg.from, leg.to);
    const int hi = std::max(leg.from, leg.to);
    return isHorizontal(leg) ? QRect(QPoint(lo, leg.band), QPoint(hi, leg.band + darkEdge))
                             : QRect(QPoint(leg.band, lo), QPoint(leg.band + darkEdge, hi));
}

// 0 on the lit edge, 5 on the dark edge.
int acrossIndex(const Leg &leg, QPoint p)
{
    switch (leg.lit) {
    case Lit::Top:
        return p.y() - leg.band;
    case Lit::Bottom:
        return leg.band + darkEdge - p.y();
    case Lit::Left:
        return p.x() - leg.band;
    case Lit::Right:
        return leg.band + darkEdge - p.x();
    }
    return 0;
}

QPoint pointOn(const Leg &leg, int along, int across)
{
    return isHorizontal(leg) ? QPoint(along, across) : QPoint(across, along);
}

void put(QImage &image, QPoint origin, QPoint page, QRgb color)
{
    const QPoint p = page - origin;
    Q_ASSERT(image.rect().contains(p));
    image.setPixel(p, color);
}

// In the square where two legs meet, each line of the band turns the corner as an L, so the lit edge
// keeps to its side of the tube. If the lit edge runs round the outside of the bend, the outermost L is
// the lit one; if it runs round the inside, the innermost.
int cornerIndex(const Leg &first, const Leg &second, QPoint p)
{
    const QPoint outer = isHorizontal(first) ? QPoint(first.to, second.from) : QPoint(second.from, first.to);
    const bool litOutside = acrossIndex(first, outer) == 0;
    Q_ASSERT(acrossIndex(second, outer) == (litOutside ? 0 : darkEdge));
    const int a = acrossIndex(first, p);
    const int b = acrossIndex(second, p);
    return litOutside ? std::min(a, b) : std::max(a, b);
}

void drawLeg(QImage &image, QPoint origin, const Run &run, std::size_t i)
{
    const Leg &leg = run.legs[i];
    Q_ASSERT(isHorizontal(leg) == (leg.lit == Lit::Top || leg.lit == Lit::Bottom));
    const Leg *previous = i > 0 ? &run.legs[i - 1] : nullptr;
    const Leg *next = i + 1 < run.legs.size() ? &run.legs[i + 1] : nullptr;
    const QRect rect = legRect(leg);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QPoint p(x, y);
            int index = acrossIndex(leg, p);
            if (previous && legRect(*previous).contains(p))
                index = cornerIndex(*previous, leg, p);
            else if (next && legRect(*next).contains(p))
                index = cornerIndex(leg, *next, p);
            put(image, origin, p, bandColors[size_t(index)]);
        }
}

// `at` is the band's last pixel line along the leg; the conductor leaves it in direction `outward`.
void drawEnd(QImage &image, QPoint origin, const Leg &leg, int at, int outward, const End &end)
{
    if (end.bareLength == 0)
        return;
    for (int across = leg.band; across <= leg.band + darkEdge; ++across)
        put(image, origin, pointOn(leg, at, across), capColor);
    for (int k = 1; k <= end.bareLength; ++k)
        for (int across = leg.band; across <= leg.band + darkEdge; ++across) {
            const QPoint p = pointOn(leg, at + outward * k, across);
            const int index = acrossIndex(leg, p);
            if (index == bareDarkLine)
                put(image, origin, p, bareDark);
            else if (index == bareLightLine)
                put(image, origin, p, bareLight);
            else if (index == bareGreyLine)
                put(image, origin, p, bareGrey);
            else if (end.slateRows && (index == 0 || index == darkEdge))
                put(image, origin, p, plateSlate);
        }
}

int snap(int value, int levels)
{
    const int stepSize = 255 / (levels - 1);
    return std::clamp((value + stepSize / 2) / stepSize * stepSize, 0, 255);
}

QRgb mix(QRgb under, int grey, int coverage)
{
    const auto blend = [&](int c) { return (c * (255 - coverage) + grey * coverage + 127) / 255; };
    return qRgb(blend(qRed(under)), blend(qGreen(under)), blend(qBlue(under)));
}

} // namespace

Leg horizontal(int firstRow, int from, int to, Lit lit)
{
    return Leg{Qt::Horizontal, firstRow, from, to, lit};
}

Leg vertical(int firstColumn, int from, int to, Lit lit)
{
    return Leg{Qt::Vertical, firstColumn, from, to, lit};
}

End bare(int length)
{
    return End{length, false};
}

End bareOnSlate(int length)
{
    return End{length, true};
}

End plain()
{
    return End{};
}

void drawRun(QImage &image, QPoint origin, const Run &run)
{
    if (run.legs.empty())
        return;
    for (std::size_t i = 0; i < run.legs.size(); ++i)
        drawLeg(image, origin, run, i);
    const Leg &first = run.legs.front();
    const Leg &last = run.legs.back();
    drawEnd(image, origin, first, first.from, -step(first), run.start);
    drawEnd(image, origin, last, last.to, step(last), run.end);
}

void drawCoil(QImage &image, QPoint origin, const Coil &coil, QRgb key)
{
    const bool alongX = coil.wraps == Qt::Horizontal;
    const double length = alongX ? coil.box.width() : coil.box.height();
    const double thickness = alongX ? coil.box.height() : coil.box.width();
    const double halfRing = coilWhiteWidth / 2 + coilOutlineWidth;
    const double slant = coilSlantDegrees * std::numbers::pi / 180;
    const double c = std::cos(slant);
    const double s = std::sin(slant);

    // Each loop is a ring seen slantwise, sized so that the tilted ring fills the junction across the wire
    // without leaving it; the loops share what is left along the wire.
    const double a = coilLoopRadius;
    const double reachAcross = thickness / 2 - halfRing;
    const double b = std::sqrt(std::max(0.0, reachAcross * reachAcross - a * a * s * s)) / c;
    const double reachAlong = std::hypot(a * c, b * s) + halfRing;
    const double spacing = coil.loops > 1 ? (length - 2 * reachAlong) / (coil.loops - 1) : 0.0;

    // What a point of the junction shows: 0 nothing, 1 outline, 2 white. A later loop lies over an
    // earlier one.
    const auto sample = [&](double along, double across) {
        int shown = 0;
        for (int j = 0; j < coil.loops; ++j) {
            const double centre = coil.loops > 1 ? reachAlong + spacing * j : length / 2;
            const double du = along - centre;
            const double dv = across - thickness / 2;
            const double u = du * c + dv * s;
            const double v = -du * s + dv * c;
            const double f = std::hypot(u / a, v / b);
            const double gradient = std::hypot(u / (a * a), v / (b * b)) / std::max(f, 1e-9);
            const double distance = std::abs(f - 1) / std::max(gradient, 1e-9);
            if (distance <= coilWhiteWidth / 2)
                shown = 2;
            else if (distance <= halfRing)
                shown = 1;
        }
        return shown;
    };

    for (int y = 0; y < coil.box.height(); ++y)
        for (int x = 0; x < coil.box.width(); ++x) {
            int white = 0;
            int outline = 0;
            for (int sy = 0; sy < coilSubsamples; ++sy)
                for (int sx = 0; sx < coilSubsamples; ++sx) {
                    const double px = x + (sx + 0.5) / coilSubsamples;
                    const double py = y + (sy + 0.5) / coilSubsamples;
                    const int shown = alongX ? sample(px, py) : sample(py, px);
                    white += shown == 2;
                    outline += shown == 1;
                }
            const int covered = white + outline;
            const int all = coilSubsamples * coilSubsamples;
            const int coverage = snap(255 * covered / all, coilCoverageLevels);
            if (coverage == 0)
                continue;
            const QPoint page = coil.box.topLeft() + QPoint(x, y);
            const QRgb under = image.pixel(page - origin) & RGB_MASK;
            // Over the background the coil's soft edge fades into the page's white, never into the key.
            const QRgb ground = under == (key & RGB_MASK) ? qRgb(255, 255, 255) : under;
            put(image, origin, page, mix(ground, snap(255 * white / covered, coilGreyLevels), coverage));
        }
}

} // namespace wireband
