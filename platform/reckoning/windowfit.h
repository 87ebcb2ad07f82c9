#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// A window laid out in fixed pixels for a size that the monitor's work area cannot hold is shown
// whole, scaled down uniformly: every layout pixel takes `scale` device pixels. Qt's own device-pixel
// ratio does the scaling, so the layout, its events, its focus and what a screen reader learns of it
// stay in layout pixels, and the window system sees device pixels.

// The scale at which a window of outer size `outer` (frame included) fits inside `workArea`, aspect
// kept: 1 where it fits as it is, never more.
double fitScale(QSize outer, QSize workArea);

// The scale a window of outer size `outer` is shown at on a monitor whose work area is `workArea`:
// scaled down where it does not fit (fitScale), and on a monitor that holds it twice over or more the
// largest whole multiple that fits, so that a layout pixel stays a sharp square of device pixels and
// the text is not 2 mm high on a 4K panel.
double monitorScale(QSize outer, QSize workArea);

// The device pixels that `layout` pixels cover at `scale`, rounded down, so that what is fitted to a
// work area stays inside it (a product that is whole but for the floating point counts as whole).
QSize shownSize(QSize layout, double scale);

// Where a window's outer frame of size `outer` that stands at `place` goes so that it lies inside
// `workArea`: moved as little as it takes, each way apart; to the work area's left or top edge where
// it is larger than the work area that way.
QPoint keptInside(QPoint place, QSize outer, const QRect &workArea);

// Device pixels of a layout rectangle at `scale` on a monitor whose device origin is `origin`: what
// toLayoutPixels undoes.
QRect toDevicePixels(const QRect &layout, double scale, QPoint origin);

// Layout pixels of a device rectangle (or margins) at `scale`, for a monitor whose device origin is
// `origin`: the origin stays where it is and the rest is divided by the scale.
QRect toLayoutPixels(const QRect &device, double scale, QPoint origin = QPoint());
QMargins toLayoutPixels(const QMargins &device, double scale);

// The largest layout size that Qt shows at `scale` in no more device pixels than `device`: Qt rounds a
// window's layout size times the scale to the nearest device pixel.
QSize layoutSizeFilling(QSize device, double scale);

} // namespace platform
