#include "focusindicator.h"

#include <QPainter>
#include <QRect>

namespace platform {

void paintFocusIndicator(QPainter &painter, const QRect &control)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto band = [&painter](const QRect &outer, int width, Qt::GlobalColor colour) {
        const QRect inner = outer.adjusted(width, width, -width, -width);
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
        painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
        return inner;
    };
    // One pixel in from the edge: the window scaled down repaints a changed control with a pixel
    // around it for its filter, and a band of full contrast right at the edge would leave that
    // filter's seam visible.
    const QRect inside = band(control.adjusted(1, 1, -1, -1), focusBandWidth, Qt::black);
    band(inside, focusHaloWidth, Qt::white);
    painter.restore();
}

} // namespace platform
