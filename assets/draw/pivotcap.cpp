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

} // namespace

QImage drawPivotCap()
{
    QImage art = artCanvas(capWidth, capHeight);
    QPainterPath disc;
    disc.addEllipse(discCentre, discRadius, discRadius);
    // The arch's top row is row 1: row 0 only ever held a sliver of the curve.
    QPainterPath frame;
    frame.addRect(QRectF(0, 1, capWidth, capHeight - 1));
    const QPainterPath arch = disc.intersected(frame);

    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setClipPath(arch);

    QRadialGradient body(discCentre + QPointF(-9.0, -14.0), 46.0);
    body.setColorAt(0.0, QColor("#EAE7D4"));
    body.setColorAt(0.45, QColor("#DDD9C3"));
    body.setColorAt(1.0, QColor("#C9C4A8"));
    painter.setBrush(body);
    painter.drawRect(art.rect());

    // The outline follows the curve and the sides but not the bottom, which sits on the band's edge:
    // the ring is stroked on the disc cut below the picture, so its bottom falls outside the clip.
    QPainterPath ring;
    ring.addEllipse(discCentre, discRadius - outlineWidth / 2, discRadius - outlineWidth / 2);
    QPainterPath sides;
    sides.addRect(QRectF(outlineWidth / 2, -10, capWidth - outlineWidth, capHeight + 20));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor("#4A452A"), outlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(ring.intersected(sides));
    painter.end();

    return flattenOnKey(art, capKey, domeSteel);
}
