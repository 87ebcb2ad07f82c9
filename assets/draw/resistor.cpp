/*
 * Paints two resistors on a wooden plank that differ only in the colours and label of the body.
 * Each picture is layered back to front on one canvas: plank, shadow, leads, nuts, then the body,
 * the one layer that takes a BodyLook. The finished canvas is flattened against a key colour, and
 * both pictures then go through a single quantising call. Either public function runs that whole
 * path and keeps one of the two results.
 */
#include "artwork.h"
#include "benchhardware.h"
#include "drawings.h"
#include "sharedpalette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QRgb resistorKey = 0xff02a2ea;
const QSize resistorSize(217, 65);

// The wiring meets the nuts' outer columns (17 and 208) on their middle row 39; the hexagonal part
// of each nut therefore spans rows 36-47 at full width.
const QRect leftNut(17, 31, 15, 17);
const QRect rightNut(194, 31, 15, 17);
const int nutShoulder = 36;

// Everything R1 and R2 do not share lies inside the body's rectangle.
const QRectF body(46.0, 0.0, 133.0, 46.0);
const qreal capLength = 14.0;
const qreal waist = 2.0; // the middle is this much thinner than the end caps, top and bottom

// Filled by position, so the order of the fields matters. The first three shade the body from its
// lit strip to its edges, and dark also tints the seams beside the caps.
struct BodyLook
{
    QColor light;
    QColor middle;
    QColor dark;
    QColor outline;
    const char *label;
};

// The two faces fill rows 45-51 and 52-64 across all 217 columns, down to the last row; a change
// to resistorSize has to be carried into these numbers by hand.
void paintPlank(QPainter &painter)
{
    const QRectF top(0.0, 45.0, 217.0, 7.0);
    const QRectF front(0.0, 52.0, 217.0, 13.0);
    QLinearGradient topShade(0.0, top.top(), 0.0, top.bottom());
    topShade.setColorAt(0.0, QColor("#C99A63"));
    topShade.setColorAt(1.0, QColor("#DDB07A"));
    painter.fillRect(top, topShade);
    paintWoodGrain(painter, top, QColor(120, 70, 30, 90), 3);
    QLinearGradient frontShade(0.0, front.top(), 0.0, front.bottom());
    frontShade.setColorAt(0.0, QColor("#A9642A"));
    frontShade.setColorAt(0.3, QColor("#9D5820"));
    frontShade.setColorAt(1.0, QColor("#83461A"));
    painter.fillRect(front, frontShade);
    paintWoodGrain(painter, front, QColor(70, 35, 10, 150), 8);
    painter.fillRect(QRectF(0.0, 52.0, 217.0, 1.0), QColor(240, 200, 150, 140));
    painter.fillRect(QRectF(0.0, 64.0, 217.0, 1.0), QColor(60, 30, 10, 110));
}

// A disc of radius 78 squashed to 0.06 of its height about y = 45 reaches 78 * 0.06 = 4.68 px
// above and below it. The gradient is squashed along with it, so the fade follows the ellipse.
void paintShadow(QPainter &painter)
{
    painter.save();
    // Set before the transform, so the clip stays in picture coordinates; it cuts the shadow off
    // at y = 48, still on the plank's top face.
    painter.setClipRect(QRectF(36.0, 40.0, 153.0, 8.0));
    QRadialGradient shade(112.0, 45.0, 80.0);
    shade.setColorAt(0.0, QColor(40, 25, 10, 150));
    shade.setColorAt(0.75, QColor(40, 25, 10, 90));
    shade.setColorAt(1.0, QColor(40, 25, 10, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.setTransform(QTransform().translate(112.0, 45.0).scale(1.0, 0.06).translate(-112.0, -45.0));
    painter.drawEllipse(QPointF(112.0, 45.0), 78.0, 78.0);
    painter.restore();
}

// The leads run under their neighbours at both ends: the left one starts at x = 48, inside the
// body, and stops at x = 30, inside the nut's rectangle. Nuts and body must therefore be painted
// later.
void paintLeads(QPainter &painter)
{
    const QPolygonF left(QVector<QPointF>{{48.0, 23.5}, {38.0, 23.5}, {38.0, 45.5}, {30.0, 45.5}});
    const QPolygonF right(QVector<QPointF>{{177.0, 27.5}, {187.0, 27.5}, {187.0, 45.5}, {195.0, 45.5}});
    for (const QPolygonF &lead : {left, right}) {
        painter.setPen(QPen(QColor("#6E7378"), 3.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawPolyline(lead);
        painter.setPen(QPen(QColor("#D4D8DC"), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawPolyline(lead.translated(-0.5, -0.5));
    }
}

QPainterPath bodyOutline()
{
    // End caps the full height of the body, the winding between them a little thinner.
    QPainterPath caps;
    // The half-pixel inset centres the 1 px outline pen on whole pixels and keeps its stroke
    // inside the body's rectangle.
    caps.addRoundedRect(QRectF(body.left() + 0.5, body.top() + 0.5, capLength, body.height() - 1.0), 4.0,
                        6.0);
    caps.addRoundedRect(
        QRectF(body.right() - capLength - 0.5, body.top() + 0.5, capLength, body.height() - 1.0), 4.0, 6.0);
    QPainterPath middle;
    // Reaches 2.5 px into each cap (58 against the left cap's end at 60.5), so the union is one
    // shape and its stroke draws no line across the joins.
    middle.addRect(QRectF(body.left() + capLength - 2.0, body.top() + waist + 0.5,
                          body.width() - 2.0 * capLength + 4.0, body.height() - 2.0 * waist - 1.0));
    return caps.united(middle).simplified();
}

void paintBody(QPainter &painter, const BodyLook &look)
{
    const QPainterPath outline = bodyOutline();
    QLinearGradient round(0.0, body.top(), 0.0, body.bottom());
    round.setColorAt(0.0, look.dark);
    round.setColorAt(0.1, look.middle);
    round.setColorAt(0.26, look.light);
    round.setColorAt(0.42, look.light);
    round.setColorAt(0.7, look.middle);
    round.setColorAt(0.92, look.dark);
    round.setColorAt(1.0, look.dark.darker(115));
    painter.setPen(Qt::NoPen);
    painter.setBrush(round);
    painter.drawPath(outline);

    // The caps stand a little proud: a shade line where each meets the winding.
    painter.save();
    painter.setClipPath(outline);
    QColor seam = look.dark;
    seam.setAlpha(150);
    painter.setPen(QPen(seam, 1.0));
    painter.drawLine(QPointF(body.left() + capLength + 0.5, 0.0),
                     QPointF(body.left() + capLength + 0.5, 46.0));
    painter.drawLine(QPointF(body.right() - capLength - 0.5, 0.0),
                     QPointF(body.right() - capLength - 0.5, 46.0));
    QColor shine(255, 255, 255, 150);
    painter.setPen(QPen(shine, 2.0));
    painter.drawLine(QPointF(body.left() + 6.0, 9.0), QPointF(body.right() - 6.0, 9.0));
    painter.restore();

    painter.setPen(QPen(look.outline, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    QPainterPath text;
    text.addText(0.0, 0.0, font, QString::fromUtf8(look.label));
    const QRectF ink = text.boundingRect();
    // Scales the measured glyph outlines to 14.6 px high, whatever the font's own metrics. The
    // label needs visible glyphs, since blank text would give a height of zero to divide by.
    const qreal scale = 14.6 / ink.height();
    QTransform place;
    // These calls act on the text in reverse: it is centred on the origin, scaled, then moved to
    // its place.
    place.translate(114.0, 17.5);
    place.scale(scale, scale);
    place.translate(-ink.center().x(), -ink.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#111111"));
    painter.drawPath(place.map(text));
}

QImage paintResistor(const BodyLook &look)
{
    QImage art = artCanvas(resistorSize.width(), resistorSize.height());
    {
        // The inner block ends the painter before flattenOnKey reads the canvas.
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        paintPlank(painter);
        paintShadow(painter);
        paintLeads(painter);
        paintDomedNut(painter, leftNut, nutShoulder);
        paintDomedNut(painter, rightNut, nutShoulder);
        paintBody(painter, look);
    }
    QImage picture = flattenOnKey(art, resistorKey);
    return picture;
}

const BodyLook paleGreen{QColor("#E3F5DC"), QColor("#B9DFAD"), QColor("#7FAE74"), QColor("#4F7348"), "4 Ом"};
const BodyLook silver{QColor("#FFFFFF"), QColor("#D9DCE0"), QColor("#9499A0"), QColor("#676C73"), "6 Ом"};

// The order is fixed: R1 takes element 0 and R2 element 1. The key must be the one paintResistor
// flattened on.
std::vector<QImage> drawBoth()
{
    return quantiseTogether({paintResistor(paleGreen), paintResistor(silver)}, resistorKey, {});
}

} // namespace

QImage drawResistorR1()
{
    return drawBoth().at(0);
}

QImage drawResistorR2()
{
    return drawBoth().at(1);
}
