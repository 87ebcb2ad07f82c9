// The pivot cap: a beige arch laid over the needle's pivot, hiding the needle's inner part.

#include "artwork.h"
#include "drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int capWidth = 78;
constexpr int capHeight = 52;
constexpr QRgb capKey = 0xffed1c24;

// The disc's centre lies 3.7 px below the ammeter's pivot and within a pixel of the voltmeter's, so
// that on both meters the needle comes out from under the cap 36-40 px from its pivot.
const QPointF discCentre(38.4, 39.7);
constexpr double discRadius = 39.5;
constexpr double outlineWidth = 2.2;

// The cap always lies on the dome and the band, so its edge is blended toward their steel blue.
const QColor domeSteel("#7D95A7");

QPainterPath rectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

} // namespace

QImage drawPivotCap()
{
    QImage art = artCanvas(capWidth, capHeight);
    // An arch: the disc's upper half on straight sides that run down to the bottom, cut by the
    // picture's left and right edges. Its top row is row 1: row 0 only ever held a sliver of the curve.
    QPainterPath arch;
    arch.addEllipse(discCentre, discRadius, discRadius);
    arch = arch.united(rectPath(QRectF(-outlineWidth, discCentre.y(), capWidth + 2 * outlineWidth, capHeight)));
    const QPainterPath shape = arch.intersected(rectPath(QRectF(0, 1, capWidth, capHeight - 1)));

    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setClipPath(shape);

    QRadialGradient body(discCentre + QPointF(-9.0, -14.0), 46.0);
    body.setColorAt(0.0, QColor("#EAE7D4"));
    body.setColorAt(0.45, QColor("#DDD9C3"));
    body.setColorAt(1.0, QColor("#C9C4A8"));
    painter.setBrush(body);
    painter.drawRect(art.rect());

    // The outline runs along the curve and the sides but not along the bottom, which sits on the
    // band's last row: it is stroked on the arch cut below the picture, and only its inner half
    // falls inside the clip.
    const QPainterPath outline = arch.intersected(rectPath(QRectF(0, 1, capWidth, capHeight + 10)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor("#4A452A"), 2 * outlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(outline);
    painter.end();

    return flattenOnKey(art, capKey, domeSteel);
}
