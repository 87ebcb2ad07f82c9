/*
 * Reckons sizes and places between device and layout pixels in pure functions that share no state.
 * A scale comes from fitScale or monitorScale, and the other functions take it as a divisor or a
 * factor. They round differently on purpose: down where a result must fit, to the nearest pixel
 * where edges must meet.
 */
#include "windowfit.h"

#include <algorithm>
#include <cmath>

namespace platform {

double fitScale(QSize outer, QSize workArea)
{
    if (outer.isEmpty() || workArea.isEmpty())
        return 1.0;
    const double across = double(workArea.width()) / outer.width();
    const double down = double(workArea.height()) / outer.height();
    return std::min({1.0, across, down});
}

double monitorScale(QSize outer, QSize workArea)
{
    const double down = fitScale(outer, workArea);
    if (down < 1.0 || outer.isEmpty() || workArea.isEmpty())
        return down;
    // Integer division drops the fraction: 1200 x 1000 in 3840 x 2160 gives 3 and 2, so the scale
    // is 2. The empty sizes returned above would divide by zero here.
    const int whole = std::min(workArea.width() / outer.width(), workArea.height() / outer.height());
    return std::max(1, whole);
}

QRect toLayoutPixels(const QRect &device, double scale, QPoint origin)
{
    if (scale == 1.0)
        return device;
    // Only the distance from the origin shrinks: x 2120 with origin 1920 at scale 2 becomes 2020.
    const QPointF topLeft = QPointF(device.topLeft() - origin) / scale + QPointF(origin);
    // Rounded down in size, so that what fits in device pixels fits in layout pixels too.
    return QRect(topLeft.toPoint(),
                 QSize(int(std::floor(device.width() / scale)), int(std::floor(device.height() / scale))));
}

QSize shownSize(QSize layout, double scale)
{
    // 100 pixels at 0.29 multiply to just under 29; the small addition keeps the floor from giving
    // 28.
    const auto shown = [scale](int pixels) { return int(std::floor(pixels * scale + 1e-6)); };
    return QSize(shown(layout.width()), shown(layout.height()));
}

QPoint keptInside(QPoint place, QSize outer, const QRect &workArea)
{
    const auto kept = [](int at, int size, int from, int room) {
        // The outer max wins when size exceeds room, which puts the window at from.
        return std::max(from, std::min(at, from + room - size));
    };
    return QPoint(kept(place.x(), outer.width(), workArea.left(), workArea.width()),
                  kept(place.y(), outer.height(), workArea.top(), workArea.height()));
}

QRect toDevicePixels(const QRect &layout, double scale, QPoint origin)
{
    if (scale == 1.0)
        return layout;
    // The edges are scaled and rounded, not the corner and the size apart, so that two controls side by
    // side stay side by side.
    const auto device = [scale](int at, int from) { return int(std::lround((at - from) * scale)) + from; };
    const int left = device(layout.left(), origin.x());
    const int top = device(layout.top(), origin.y());
    // Left plus width, since QRect::right() is one pixel less.
    const int right = device(layout.left() + layout.width(), origin.x());
    const int bottom = device(layout.top() + layout.height(), origin.y());
    return QRect(left, top, right - left, bottom - top);
}

QMargins toLayoutPixels(const QMargins &device, double scale)
{
    const auto shrink = [scale](int pixels) { return int(std::lround(pixels / scale)); };
    return QMargins(shrink(device.left()), shrink(device.top()), shrink(device.right()),
                    shrink(device.bottom()));
}

QSize layoutSizeFilling(QSize device, double scale)
{
    const auto filling = [scale](int devicePixels) {
        // Starts at or above the answer and steps down: 100 at 1.5 tries 67, which shows as 101,
        // and settles on 66.
        int layout = int(std::ceil(devicePixels / scale));
        while (layout > 0 && std::lround(layout * scale) > devicePixels)
            --layout;
        return layout;
    };
    return QSize(filling(device.width()), filling(device.height()));
}

} // namespace platform
