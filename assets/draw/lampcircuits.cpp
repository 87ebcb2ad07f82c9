// The title page's illustration: three lamps in series beside three lamps in parallel, each circuit
// fed by an upright dry cell, drawn like the coloured figure of a school textbook.

#include "artwork.h"
#include "drawings.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <vector>

namespace {

// Bright enough that the JPEG's ripples beside dark edges stay near white.
const QColor ground(0xfe, 0xfe, 0xfe);

// The grey oblong a lamp is screwed into, by the pixels it covers.
struct Base
{
    int left, top, right, bottom;
    QPointF leftKnob() const { return {left + 6.5, top + 6.5}; }
    QPointF rightKnob() const { return {right - 5.5, top + 6.5}; }
    double middle() const { return (left + right + 1) / 2.0; }
};

enum class Glow { Faint, Strong, None };

// The cell's outer pixels: left, top, right, bottom.
struct Cell
{
    int left, top, right, bottom;
    QPointF topCap() const { return {(left + right + 1) / 2.0, top + 0.5}; }
    QPointF bottomCap() const { return {(left + right + 1) / 2.0, bottom + 0.5}; }
};

QLinearGradient acrossCylinder(double left, double right, QColor dark, QColor light)
{
    QLinearGradient shade(left, 0, right, 0);
    shade.setColorAt(0.0, dark);
    shade.setColorAt(0.35, light);
    shade.setColorAt(0.5, light.lighter(108));
    shade.setColorAt(1.0, dark.darker(130));
    return shade;
}

void drawCell(QPainter &painter, const Cell &cell)
{
    const double l = cell.left, r = cell.right + 1.0, t = cell.top, b = cell.bottom + 1.0;
    const double w = r - l;
    const QColor steelDark(0x6c, 0x70, 0x74), steelLight(0xe4, 0xe7, 0xea);
    // The terminal nub on top and the steel rims at both ends.
    const QRectF nub(l + w * 0.32, t, w * 0.36, 3.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(acrossCylinder(nub.left(), nub.right(), steelDark, steelLight));
    painter.drawRoundedRect(nub, 1, 1);
    const QRectF topRim(l, t + 2.5, w, 3.0);
    const QRectF bottomRim(l, b - 3.5, w, 3.5);
    const QRectF upper(l, topRim.bottom(), w, (b - t) * 0.36);
    const QRectF lower(l, upper.bottom(), w, bottomRim.top() - upper.bottom());

    painter.setBrush(acrossCylinder(l, r, QColor(0x8a, 0x3c, 0x0c), QColor(0xf0, 0x8c, 0x34)));
    painter.drawRect(upper);
    painter.setBrush(acrossCylinder(l, r, QColor(0x05, 0x05, 0x05), QColor(0x4a, 0x4a, 0x4e)));
    painter.drawRect(lower);
    painter.setBrush(acrossCylinder(l, r, steelDark, steelLight));
    painter.drawRoundedRect(topRim, 1.2, 1.2);
    painter.drawRoundedRect(bottomRim, 1.5, 1.5);

    // The plus sign on the coloured part.
    painter.setPen(QPen(QColor(0xff, 0xf4, 0xe0), 1.4));
    const QPointF plus(l + w / 2, upper.top() + upper.height() * 0.45);
    painter.drawLine(plus - QPointF(3, 0), plus + QPointF(3, 0));
    painter.drawLine(plus - QPointF(0, 3), plus + QPointF(0, 3));

    // Small white lettering running up the black part.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(7);
    font.setBold(true);
    painter.save();
    painter.translate(l + w / 2 + 2.5, lower.bottom() - 2);
    painter.rotate(-90);
    painter.setFont(font);
    painter.setPen(QColor(0xf4, 0xf4, 0xf4));
    painter.drawText(QPointF(0, 0), QStringLiteral("1,5 V"));
    painter.restore();
}

void drawBase(QPainter &painter, const Base &base)
{
    const QRectF body(base.left, base.top, base.right + 1.0 - base.left, base.bottom + 1.0 - base.top);
    const double faceHeight = body.height() * 0.62;
    painter.setPen(Qt::NoPen);
    // The front face, in shadow, under the lit top.
    QLinearGradient front(0, body.top(), 0, body.bottom());
    front.setColorAt(0.0, QColor(0x8e, 0x92, 0x96));
    front.setColorAt(1.0, QColor(0x5a, 0x5e, 0x62));
    painter.setBrush(front);
    painter.drawRoundedRect(body, 4, 4);
    QLinearGradient top(0, body.top(), 0, body.top() + faceHeight);
    top.setColorAt(0.0, QColor(0xd6, 0xd9, 0xdc));
    top.setColorAt(1.0, QColor(0xa8, 0xac, 0xb0));
    painter.setBrush(top);
    painter.drawRoundedRect(QRectF(body.left(), body.top(), body.width(), faceHeight), 4, 4);

    // A terminal knob at each end.
    for (const QPointF knob : {base.leftKnob(), base.rightKnob()}) {
        QRadialGradient shine(knob + QPointF(-1.3, -1.5), 5.5);
        shine.setColorAt(0.0, QColor(0x70, 0x70, 0x70));
        shine.setColorAt(0.4, QColor(0x18, 0x18, 0x18));
        shine.setColorAt(1.0, QColor(0x00, 0x00, 0x00));
        painter.setBrush(shine);
        painter.drawEllipse(knob, 4.2, 3.6);
    }
}

void drawGlow(QPainter &painter, QPointF centre, Glow glow)
{
    if (glow == Glow::None)
        return;
    const bool strong = glow == Glow::Strong;
    const double radius = strong ? 30 : 21;
    QRadialGradient light(centre, radius);
    light.setColorAt(0.0, QColor(0xff, 0xf2, 0x40, strong ? 230 : 150));
    light.setColorAt(0.45, QColor(0xff, 0xee, 0x50, strong ? 150 : 70));
    light.setColorAt(1.0, QColor(0xff, 0xf0, 0x80, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(centre, radius, radius);
}

// A lamp on its base: the dark screw socket in the middle of the base and the pear-shaped glass bulb
// above it, with the filament on its two supports.
void drawLamp(QPainter &painter, const Base &base, Glow glow)
{
    drawBase(painter, base);

    const double cx = base.middle();
    const double socketBottom = base.top + 7.5;
    const double socketTop = base.top - 7.0;
    const double neck = 6.0; // half the socket's width
    const QPointF globe(cx, socketTop - 13.5);
    const double radius = 11.5;

    drawGlow(painter, globe, glow);

    // The screw socket with its threads.
    QLinearGradient metal =
        acrossCylinder(cx - neck, cx + neck, QColor(0x14, 0x14, 0x16), QColor(0x5a, 0x5c, 0x60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(cx - neck, socketTop, 2 * neck, socketBottom - socketTop), 1.5, 1.5);
    painter.setPen(QPen(QColor(0x00, 0x00, 0x00, 160), 0.8));
    for (double y = socketTop + 2.5; y < socketBottom - 1; y += 2.5)
        painter.drawLine(QPointF(cx - neck + 0.5, y), QPointF(cx + neck - 0.5, y + 0.8));

    // The glass: a round globe narrowing into the socket.
    QPainterPath glass;
    glass.moveTo(cx - neck + 0.8, socketTop + 0.5);
    glass.cubicTo(cx - neck + 0.5, socketTop - 4.5, globe.x() - radius, globe.y() + radius * 0.8,
                  globe.x() - radius, globe.y());
    glass.arcTo(QRectF(globe.x() - radius, globe.y() - radius, 2 * radius, 2 * radius), 180, -180);
    glass.cubicTo(globe.x() + radius, globe.y() + radius * 0.8, cx + neck - 0.5, socketTop - 4.5,
                  cx + neck - 0.8, socketTop + 0.5);
    glass.closeSubpath();

    QColor inner, edge;
    switch (glow) {
    case Glow::Strong:
        inner = QColor(0xf4, 0xfa, 0x9a);
        edge = QColor(0xb8, 0xd8, 0x58);
        break;
    case Glow::Faint:
        inner = QColor(0xea, 0xf8, 0xf0);
        edge = QColor(0x9c, 0xd2, 0xc6);
        break;
    case Glow::None:
        inner = QColor(0xd8, 0xea, 0xff);
        edge = QColor(0x78, 0xaa, 0xe2);
        break;
    }
    QRadialGradient body(globe + QPointF(-3, -3), radius * 1.6);
    body.setColorAt(0.0, inner);
    body.setColorAt(1.0, edge);
    painter.setBrush(body);
    painter.setPen(QPen(edge.darker(150), 0.9));
    painter.setOpacity(0.9);
    painter.drawPath(glass);
    painter.setOpacity(1.0);

    // Filament supports and the coil between them.
    const bool lit = glow != Glow::None;
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 0.7));
    const QPointF leftTop(cx - 4, globe.y() - 1), rightTop(cx + 4, globe.y() - 1);
    painter.drawLine(QPointF(cx - 1.5, socketTop), leftTop);
    painter.drawLine(QPointF(cx + 1.5, socketTop), rightTop);
    QPainterPath coil;
    coil.moveTo(leftTop);
    for (int i = 1; i <= 8; ++i)
        coil.lineTo(leftTop.x() + i, leftTop.y() + ((i % 2) ? -1.6 : 0));
    painter.setPen(QPen(lit ? QColor(0xc0, 0x50, 0x00) : QColor(0x40, 0x40, 0x40), 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(coil);

    // The window's reflection on the glass.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xff, 0xff, 200));
    painter.drawEllipse(globe + QPointF(-5, -5), 2.6, 3.8);
}

void drawWire(QPainter &painter, const QPainterPath &path)
{
    painter.setPen(QPen(QColor(0x10, 0x10, 0x10), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

QPainterPath curve(QPointF from, QPointF c1, QPointF c2, QPointF to)
{
    QPainterPath path(from);
    path.cubicTo(c1, c2, to);
    return path;
}

// Three lamps in a row: the current runs through one after the other, so each gets a third of the
// cell's voltage and glows only faintly.
void drawSeries(QPainter &painter)
{
    const Cell cell{11, 11, 28, 66};
    const Base lamps[] = {{57, 79, 105, 98}, {113, 106, 160, 125}, {155, 152, 202, 172}};

    drawWire(painter, curve(cell.topCap(), {20, -4}, {58, 20}, lamps[0].leftKnob()));
    drawWire(painter, curve(lamps[0].rightKnob(), {106, 100}, {110, 96}, lamps[1].leftKnob()));
    drawWire(painter, curve(lamps[1].rightKnob(), {158, 132}, {146, 150}, lamps[2].leftKnob()));
    QPainterPath loop(lamps[2].rightKnob());
    loop.cubicTo({214, 168}, {214, 185}, {180, 185});
    loop.cubicTo({110, 186}, {60, 186}, {36, 168});
    loop.cubicTo({22, 156}, cell.bottomCap() + QPointF(0, 40), cell.bottomCap());
    drawWire(painter, loop);

    drawCell(painter, cell);
    for (const Base &base : lamps)
        drawLamp(painter, base, Glow::Faint);
}

// Each lamp straight across the cell: the outer two burn brightly; the middle one is dark.
void drawParallel(QPainter &painter)
{
    const Cell cell{225, 11, 242, 66};
    const Base lamps[] = {{294, 74, 342, 94}, {362, 104, 410, 122}, {422, 139, 470, 159}};

    // The right knobs' chain runs behind the bulbs; it goes first.
    drawWire(painter, curve(cell.topCap(), {236, -6}, {350, 0}, lamps[0].rightKnob()));
    drawWire(painter, curve(lamps[0].rightKnob(), {350, 62}, {400, 70}, lamps[1].rightKnob()));
    drawWire(painter, curve(lamps[1].rightKnob(), {418, 96}, {460, 104}, lamps[2].rightKnob()));
    // The left knobs' chain loops below the bases.
    drawWire(painter, curve(cell.bottomCap(), {234, 92}, {290, 100}, lamps[0].leftKnob()));
    drawWire(painter, curve(lamps[0].leftKnob(), {290, 112}, {350, 116}, lamps[1].leftKnob()));
    drawWire(painter, curve(lamps[1].leftKnob(), {358, 140}, {414, 150}, lamps[2].leftKnob()));

    drawCell(painter, cell);
    drawLamp(painter, lamps[0], Glow::Strong);
    drawLamp(painter, lamps[1], Glow::None);
    drawLamp(painter, lamps[2], Glow::Strong);
}

} // namespace

QImage drawLampCircuits()
{
    QImage art = artCanvas(488, 200);
    {
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        drawSeries(painter);
        drawParallel(painter);
    }
    return flattenOn(art, ground);
}
