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
    // picture's left and right edges. The curve's top just grazes row 0; that sliver is kept, since
    // without it the needle would show 35 px from the ammeter's pivot instead of 36.
    QPainterPath arch;
    arch.addEllipse(discCentre, discRadius, discRadius);
    arch =
        arch.united(rectPath(QRectF(-outlineWidth, discCentre.y(), capWidth + 2 * outlineWidth, capHeight)));
    const QPainterPath shape = arch.intersected(rectPath(QRectF(0, 0, capWidth, capHeight)));

    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setClipPath(shape);

    // Lit from the upper left. The shading steps in a few tones rather than sliding smoothly, which
    // keeps the cap within one GIF palette without quantising, so its colours come out as drawn.
    QRadialGradient body(discCentre + QPointF(-9.0, -14.0), 46.0);
    const QColor light("#EAE7D4");
    const QColor dark("#C9C4A8");
    constexpr int tones = 8;
    for (int i = 0; i < tones; ++i) {
        const double t = double(i) / (tones - 1);
        const QColor tone = QColor::fromRgbF(float(light.redF() + (dark.redF() - light.redF()) * t),
                                             float(light.greenF() + (dark.greenF() - light.greenF()) * t),
                                             float(light.blueF() + (dark.blueF() - light.blueF()) * t));
        body.setColorAt(double(i) / tones, tone);
        body.setColorAt(double(i + 1) / tones - 1e-4, tone);
    }
    painter.setBrush(body);
    painter.drawRect(art.rect());

    // The outline runs along the curve and the sides but not along the bottom, which sits on the
    // band's last row: it is stroked on the arch cut below the picture, and only its inner half
    // falls inside the clip.
    const QPainterPath outline = arch.intersected(rectPath(QRectF(0, -10, capWidth, capHeight + 20)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor("#4A452A"), 2 * outlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(outline);
    painter.end();

    return flattenOnKey(art, capKey, domeSteel);
}
