#include "artwork.h"
#include "benchhardware.h"
#include "drawings.h"
#include "sharedpalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace {

const QRgb keyBackground = 0xff22b24e;
const QSize keySize(182, 116);

// The wiring's band across its width, lit edge first: on the key's rows 84-89 the lit edge is the
// upper one, the side away from the middle of the circuit.
const std::array<QRgb, 6> band{0xfffe0202, 0xfffea202, 0xfffe6202, 0xfffe0202, 0xffbe0202, 0xff8a0606};
const QRgb wireCap = 0xff880015;
const QRgb bareBlack = 0xff010101;
const QRgb bareLight = 0xffd3d3d3;
const QRgb bareGrey = 0xff6a6a6a;
const int stubTop = 84;

const QRect leftNut(23, 80, 15, 16);
const QRect rightNut(154, 80, 15, 16);
// The hexagonal part starts on row 88, so row 87 (the bare wire's open line) meets the background
// beside the dome rather than the nut and stays part of the background.
const int nutShoulder = 88;

// The blade turns about the hinge pin; closed it lies along rows 72-87.
const QPointF hinge(53.0, 79.5);
const qreal bladeBack = -10.0;
const qreal bladeFront = 96.0;
const qreal bladeHalfWidth = 8.0;
const qreal openAngle = 45.0;
// The handle is fixed to the blade's upper edge, at 45 degrees to it: upright when the key is open,
// leaning to the upper right when it is closed.
const qreal handleBase = 9.5;
const qreal handleLength = 53.0;
const qreal knobRadius = 10.0;

QColor brassLight()
{
    return QColor("#F3DE8A");
}
QColor brassMiddle()
{
    return QColor("#C9A544");
}
QColor brassDark()
{
    return QColor("#7E6020");
}

void paintPlank(QPainter &painter)
{
    // Seen a little from above: the top face narrows toward the back, the front face is a strip.
    const QPolygonF top(QVector<QPointF>{{20.5, 88.5}, {177.5, 88.5}, {181.0, 105.0}, {1.0, 105.0}});
    QLinearGradient topShade(0.0, 88.0, 0.0, 105.0);
    topShade.setColorAt(0.0, QColor("#C7955B"));
    topShade.setColorAt(1.0, QColor("#E0B47C"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(topShade);
    painter.drawPolygon(top);
    painter.save();
    QPainterPath clip;
    clip.addPolygon(top);
    painter.setClipPath(clip);
    paintWoodGrain(painter, QRectF(0.0, 88.0, 182.0, 17.0), QColor(120, 70, 30, 80), 5);
    painter.restore();
    const QRectF front(1.0, 105.0, 180.0, 8.0);
    QLinearGradient frontShade(0.0, 105.0, 0.0, 113.0);
    frontShade.setColorAt(0.0, QColor("#A1602A"));
    frontShade.setColorAt(1.0, QColor("#7C4318"));
    painter.fillRect(front, frontShade);
    paintWoodGrain(painter, front, QColor(60, 30, 8, 140), 2);
    painter.fillRect(QRectF(1.0, 105.0, 180.0, 1.0), QColor(245, 205, 150, 150));
    // Edges drawn inside the plank's own pixels, so that it keeps to columns 1-180 and rows up to 112.
    const QColor edge(90, 50, 20, 130);
    painter.fillRect(QRectF(1.0, 112.0, 180.0, 1.0), edge);
    painter.fillRect(QRectF(1.0, 105.0, 1.0, 7.0), edge);
    painter.fillRect(QRectF(180.0, 105.0, 1.0, 7.0), edge);
}

QLinearGradient brassAcross(QPointF from, QPointF to)
{
    QLinearGradient g(from, to);
    g.setColorAt(0.0, brassLight());
    g.setColorAt(0.45, brassMiddle());
    g.setColorAt(1.0, brassDark());
    return g;
}

void paintStrips(QPainter &painter)
{
    painter.setPen(QPen(QColor(110, 80, 25, 180), 0.8));
    painter.setBrush(brassAcross(QPointF(0.0, 93.0), QPointF(0.0, 100.0)));
    painter.drawPolygon(
        QPolygonF(QVector<QPointF>{{30.0, 93.0}, {50.0, 93.0}, {49.0, 100.0}, {29.0, 100.0}}));
    painter.drawPolygon(
        QPolygonF(QVector<QPointF>{{134.0, 93.0}, {162.0, 93.0}, {163.0, 100.0}, {135.0, 100.0}}));
}

void paintHingePostBack(QPainter &painter)
{
    painter.setPen(QPen(brassDark(), 0.8));
    painter.setBrush(brassAcross(QPointF(43.0, 0.0), QPointF(65.0, 0.0)));
    painter.drawRoundedRect(QRectF(43.5, 93.0, 21.0, 7.0), 1.5, 1.5);
}

void paintHingePostFront(QPainter &painter)
{
    // The cheek in front of the blade, with the hinge pin through it.
    QPainterPath cheek;
    cheek.moveTo(46.0, 97.0);
    cheek.lineTo(46.0, 77.0);
    cheek.arcTo(QRectF(46.0, 70.0, 14.0, 14.0), 180.0, -180.0);
    cheek.lineTo(60.0, 97.0);
    cheek.closeSubpath();
    painter.setPen(QPen(brassDark(), 0.9));
    painter.setBrush(brassAcross(QPointF(46.0, 0.0), QPointF(61.0, 0.0)));
    painter.drawPath(cheek);
    QRadialGradient pin(hinge + QPointF(-1.0, -1.0), 4.0);
    pin.setColorAt(0.0, QColor("#F4F5F6"));
    pin.setColorAt(1.0, QColor("#70767C"));
    painter.setPen(QPen(QColor("#4C5156"), 0.8));
    painter.setBrush(pin);
    painter.drawEllipse(hinge, 3.2, 3.2);
    // Foot plate where the post is screwed to the plank.
    painter.setPen(QPen(brassDark(), 0.8));
    painter.setBrush(brassAcross(QPointF(0.0, 96.0), QPointF(0.0, 101.0)));
    painter.drawRoundedRect(QRectF(43.5, 96.0, 21.0, 5.0), 1.5, 1.5);
}

// The contact post is two spring jaws, one behind and one in front of the blade's plane, on a foot.
QPainterPath jaw(qreal top)
{
    QPainterPath path;
    path.moveTo(123.5, 99.0);
    path.lineTo(123.5, top + 4.0);
    path.lineTo(121.5, top); // the lips flare outward to guide the blade in
    path.lineTo(127.0, top);
    path.lineTo(128.5, top + 5.0);
    path.lineTo(136.0, top + 5.0);
    path.lineTo(137.5, top);
    path.lineTo(143.0, top);
    path.lineTo(141.5, top + 4.0);
    path.lineTo(141.5, 99.0);
    path.closeSubpath();
    return path;
}

void paintContactPostBack(QPainter &painter)
{
    painter.setPen(QPen(brassDark(), 0.8));
    painter.setBrush(QColor("#A8872F")); // in the front jaw's shadow
    painter.drawPath(jaw(68.0));
}

void paintContactPostFront(QPainter &painter)
{
    painter.setPen(QPen(brassDark(), 0.9));
    painter.setBrush(brassAcross(QPointF(123.0, 0.0), QPointF(142.0, 0.0)));
    painter.drawPath(jaw(75.0));
    painter.setBrush(brassAcross(QPointF(0.0, 95.0), QPointF(0.0, 101.0)));
    painter.drawRoundedRect(QRectF(121.5, 95.0, 22.0, 6.0), 1.5, 1.5);
    QRadialGradient screw(QPointF(131.5, 86.0), 3.0);
    screw.setColorAt(0.0, QColor("#F0E6C0"));
    screw.setColorAt(1.0, QColor("#6B5318"));
    painter.setBrush(screw);
    painter.drawEllipse(QPointF(132.5, 88.0), 2.3, 2.3);
}

// Blade coordinates: u along the blade from the hinge, v across it, positive toward the upper edge.
QTransform bladeFrame(qreal angle)
{
    QTransform t;
    t.translate(hinge.x(), hinge.y());
    t.rotate(-angle);
    return t;
}

void paintBlade(QPainter &painter, qreal angle)
{
    painter.save();
    painter.setTransform(bladeFrame(angle), true);
    QPainterPath blade;
    blade.addRoundedRect(QRectF(bladeBack, -bladeHalfWidth, bladeFront - bladeBack, 2.0 * bladeHalfWidth),
                         3.0, 3.0);
    QPainterPath hole;
    hole.addEllipse(QPointF(22.0, 0.0), 3.0, 3.0);
    QLinearGradient across(0.0, -bladeHalfWidth, 0.0, bladeHalfWidth);
    across.setColorAt(0.0, brassLight());
    across.setColorAt(0.3, QColor("#E2C463"));
    across.setColorAt(0.7, brassMiddle());
    across.setColorAt(1.0, QColor("#96742A"));
    painter.setPen(QPen(brassDark(), 0.9));
    painter.setBrush(across);
    painter.drawPath(blade);
    // Through the hole one sees into the shadow behind the blade, never the background.
    QRadialGradient inside(QPointF(22.0, -1.0), 3.5);
    inside.setColorAt(0.0, QColor("#3A2C10"));
    inside.setColorAt(1.0, QColor("#6B5420"));
    painter.setBrush(inside);
    painter.setPen(Qt::NoPen);
    painter.drawPath(hole);
    painter.setPen(QPen(QColor(255, 250, 220, 170), 1.0));
    painter.drawLine(QPointF(bladeBack + 3.0, -bladeHalfWidth + 1.6),
                     QPointF(bladeFront - 3.0, -bladeHalfWidth + 1.6));
    // The hole shows its far wall: a dark rim above, light below.
    painter.setPen(QPen(QColor(90, 65, 20, 200), 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(19.0, -3.0, 6.0, 6.0), 20 * 16, 140 * 16);
    painter.restore();
}

void paintHandle(QPainter &painter, qreal angle)
{
    painter.save();
    painter.setTransform(bladeFrame(angle), true);
    painter.translate(handleBase, -bladeHalfWidth);
    painter.rotate(-45.0);
    // Local frame: the handle rises along +x from the blade's edge.
    const qreal length = handleLength;
    QLinearGradient brass(0.0, -4.0, 0.0, 4.0);
    brass.setColorAt(0.0, brassLight());
    brass.setColorAt(1.0, brassDark());
    painter.setPen(QPen(brassDark(), 0.8));
    painter.setBrush(brass);
    painter.drawRect(QRectF(-2.0, -4.5, 18.0, 9.0)); // the ferrule holding the wood
    QPainterPath grip;
    grip.moveTo(16.0, -4.0);
    grip.cubicTo(28.0, -3.2, 36.0, -4.8, length - knobRadius + 2.0, -5.5);
    grip.lineTo(length - knobRadius + 2.0, 5.5);
    grip.cubicTo(36.0, 4.8, 28.0, 3.2, 16.0, 4.0);
    grip.closeSubpath();
    QLinearGradient wood(0.0, -6.0, 0.0, 6.0);
    wood.setColorAt(0.0, QColor("#8A5230"));
    wood.setColorAt(0.35, QColor("#6A3A1E"));
    wood.setColorAt(1.0, QColor("#2E160A"));
    painter.setPen(QPen(QColor("#24110A"), 0.8));
    painter.setBrush(wood);
    painter.drawPath(grip);
    QRadialGradient knob(QPointF(length - 3.0, -4.0), knobRadius * 1.5);
    knob.setColorAt(0.0, QColor("#A86C43"));
    knob.setColorAt(0.45, QColor("#5E321A"));
    knob.setColorAt(1.0, QColor("#25120A"));
    painter.setBrush(knob);
    painter.drawEllipse(QPointF(length, 0.0), knobRadius - 0.4, knobRadius - 0.4);
    painter.setPen(QPen(QColor(255, 225, 190, 120), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(length - 6.5, -7.5, 9.0, 9.0), 60 * 16, 90 * 16);
    painter.restore();
}

QImage paintKey(qreal bladeAngle)
{
    QImage art = artCanvas(keySize.width(), keySize.height());
    {
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        paintPlank(painter);
        paintStrips(painter);
        painter.setRenderHint(QPainter::Antialiasing, false);
        paintDomedNut(painter, leftNut, nutShoulder);
        paintDomedNut(painter, rightNut, nutShoulder);
        painter.setRenderHint(QPainter::Antialiasing);
        paintHingePostBack(painter);
        paintContactPostBack(painter);
        paintBlade(painter, bladeAngle);
        paintHingePostFront(painter);
        paintContactPostFront(painter);
        paintHandle(painter, bladeAngle);
    }
    QImage picture = flattenOnKey(art, keyBackground);

    // The stubs are laid pixel by pixel in the wiring's exact colours, so that they continue the
    // wiring's wires beneath them without a seam.
    auto put = [&picture](int x, int y, QRgb c) { picture.setPixel(x, y, c); };
    for (int row = 0; row < 6; ++row) {
        for (int x = 0; x <= 15; ++x)
            put(x, stubTop + row, band[size_t(row)]);
        for (int x = 173; x < keySize.width(); ++x)
            put(x, stubTop + row, band[size_t(row)]);
        put(16, stubTop + row, wireCap);
        put(172, stubTop + row, wireCap);
    }
    // Bare wire into the nuts, on the band's middle four rows: grey, light grey, open, black.
    for (int x = 17; x < leftNut.left(); ++x) {
        put(x, stubTop + 1, bareGrey);
        put(x, stubTop + 2, bareLight);
        put(x, stubTop + 3, keyBackground);
        put(x, stubTop + 4, bareBlack);
    }
    for (int x = rightNut.right() + 1; x < 172; ++x) {
        put(x, stubTop + 1, bareGrey);
        put(x, stubTop + 2, bareLight);
        put(x, stubTop + 3, keyBackground);
        put(x, stubTop + 4, bareBlack);
    }
    return picture;
}

const std::vector<QRgb> exactWire{band[0], band[1],   band[2],   band[4], band[5],
                                  wireCap, bareBlack, bareLight, bareGrey};

std::vector<QImage> drawBoth()
{
    return quantiseTogether({paintKey(openAngle), paintKey(0.0)}, keyBackground, exactWire);
}

} // namespace

QImage drawKeyOpen()
{
    return drawBoth().at(0);
}

QImage drawKeyClosed()
{
    return drawBoth().at(1);
}
