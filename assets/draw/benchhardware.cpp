/*
 * Paints nuts, knobs and wood grain with the caller's painter, building metal from layered
 * gradients and grain from sine waves. Each function saves the painter's state first and restores
 * it last, so pens, brushes, clips and hints set here do not leak into the caller's drawing. Later
 * layers cover the rough edges of earlier ones, so the order of the painting steps matters.
 */
#include "benchhardware.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

void paintDomedNut(QPainter &painter, const QRect &bounds, int shoulder)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const qreal left = bounds.left();
    // QRect::right() is the last column inside, so one is added to reach the outer edge: left 10
    // and width 20 give right() 29 and an edge at 30. The bottom is treated likewise.
    const qreal right = bounds.right() + 1.0;
    const qreal width = right - left;
    const qreal bottom = bounds.bottom() + 1.0;

    // The dome: a half ellipse standing on the shoulder, two pixels in from each side.
    const qreal domeHeight = shoulder - bounds.top();
    // The ellipse's centre lies one pixel below the shoulder. With top 10 and shoulder 16 the box
    // runs from 10 to 24, centred on 17, and the clip below cuts it at 16.5. The body, painted
    // later from 16 down, hides that cut and its outline.
    const QRectF domeBox(left + 2.0, bounds.top(), width - 4.0, 2.0 * domeHeight + 2.0);
    QRadialGradient domeShade(domeBox.left() + domeBox.width() * 0.35, bounds.top() + domeHeight * 0.45,
                              domeBox.width() * 0.75);
    domeShade.setColorAt(0.0, QColor("#F4F6F8"));
    domeShade.setColorAt(0.35, QColor("#C3C8CD"));
    domeShade.setColorAt(0.8, QColor("#80868C"));
    domeShade.setColorAt(1.0, QColor("#5B6167"));
    QPainterPath dome;
    dome.addEllipse(domeBox);
    QPainterPath above;
    above.addRect(QRectF(left, bounds.top(), width, domeHeight + 0.5));
    painter.setBrush(domeShade);
    painter.drawPath(dome.intersected(above));
    painter.setPen(QPen(QColor(70, 75, 80, 150), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(dome.intersected(above));
    painter.setPen(Qt::NoPen);

    // The hexagonal body: three facets, the middle one facing the light.
    const qreal bodyTop = shoulder;
    const qreal washerTop = bottom - 2.0;
    QLinearGradient facets(left, 0.0, right, 0.0);
    facets.setColorAt(0.0, QColor("#6F757B"));
    // Two stops only 0.01 apart make a sharp edge between facets instead of a soft blend; the pair
    // at 0.73 and 0.74 does the same on the right.
    facets.setColorAt(0.26, QColor("#8E949A"));
    facets.setColorAt(0.27, QColor("#D5D9DD"));
    facets.setColorAt(0.5, QColor("#BFC4C9"));
    facets.setColorAt(0.73, QColor("#9DA3A9"));
    facets.setColorAt(0.74, QColor("#80868C"));
    facets.setColorAt(1.0, QColor("#5A6066"));
    // Without antialiasing the fills cover whole pixels, which keeps the sides of the body crisp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(left, bodyTop, width, washerTop - bodyTop), facets);
    painter.fillRect(QRectF(left, bodyTop, width, 1.0), QColor("#E2E5E8"));
    painter.fillRect(QRectF(left, washerTop - 1.0, width, 1.0), QColor("#4E545A"));
    QLinearGradient washer(left, 0.0, right, 0.0);
    washer.setColorAt(0.0, QColor("#7A8086"));
    washer.setColorAt(0.4, QColor("#B4B9BE"));
    washer.setColorAt(1.0, QColor("#5E646A"));
    painter.fillRect(QRectF(left, washerTop, width, bottom - washerTop), washer);
    painter.restore();
}

void paintKnurledKnob(QPainter &painter, const QRect &bounds)
{
    painter.save();
    const QRectF box(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    const qreal middle = box.center().y();
    const qreal radius = box.height() / 2.0;
    QPainterPath outline;
    outline.addRoundedRect(box, 2.5, 2.5);
    // Intersecting keeps any clip the caller has set. The rounded outline also trims the
    // square-cornered rectangles drawn further down.
    painter.setClipPath(outline, Qt::IntersectClip);
    // Round in section: light along the upper third, dark underneath.
    QLinearGradient round(0.0, box.top(), 0.0, box.bottom());
    round.setColorAt(0.0, QColor("#6E747A"));
    round.setColorAt(0.22, QColor("#E8EBEE"));
    round.setColorAt(0.42, QColor("#B4B9BE"));
    round.setColorAt(0.8, QColor("#5E646A"));
    round.setColorAt(1.0, QColor("#383D42"));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(round);
    painter.drawRect(box);
    // Straight knurling: ridges along the axis, crowding together toward the top and bottom edges as
    // the surface turns away.
    const int ridges = 14;
    for (int i = 1; i < ridges; ++i) {
        // Equal steps of angle from -90 to 90 degrees, projected by the sine, give the crowding.
        // With a radius of 20, ridge 7 lies on the middle and ridge 6 about 4.5 px above it, while
        // ridges 1 and 2 are only about 1.5 px apart.
        const qreal angle = std::numbers::pi * (qreal(i) / ridges - 0.5);
        const qreal y = middle + radius * std::sin(angle);
        painter.setPen(QPen(QColor(25, 28, 32, 95), 0.7));
        painter.drawLine(QPointF(box.left() + 2.0, y), QPointF(box.right() - 2.0, y));
        painter.setPen(QPen(QColor(255, 255, 255, 55), 0.6));
        painter.drawLine(QPointF(box.left() + 2.0, y + 0.7), QPointF(box.right() - 2.0, y + 0.7));
    }
    // Chamfered ends, a shade darker than the knurled face.
    QLinearGradient rim(0.0, box.top(), 0.0, box.bottom());
    rim.setColorAt(0.0, QColor("#555B61"));
    rim.setColorAt(0.25, QColor("#B9BEC3"));
    rim.setColorAt(1.0, QColor("#2E3236"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    // The ridges stop 2 px short of each side, which leaves room for these end strips.
    painter.drawRect(QRectF(box.left(), box.top(), 2.0, box.height()));
    painter.drawRect(QRectF(box.right() - 2.0, box.top(), 2.0, box.height()));
    painter.restore();
}

// The seed and the line number alone vary the pattern, with no random source, so the same
// arguments give the same grain each time.
void paintWoodGrain(QPainter &painter, const QRectF &area, QColor grain, int seed)
{
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    const qreal twoPi = 2.0 * std::numbers::pi;
    int line = 0;
    for (qreal y = area.top() + 1.2; y < area.bottom(); y += 2.3, ++line) {
        QPainterPath path;
        const qreal phase = (seed * 7 + line * 13) % 17;
        // Running up to 4 px past the right side makes the last point fall beyond it, so no line
        // ends short; the clip cuts the rest.
        for (qreal x = area.left(); x <= area.right() + 4.0; x += 4.0) {
            const qreal wave = 0.55 * std::sin(twoPi * (x + phase * 9.0) / (37.0 + line % 3 * 11.0)) +
                               0.3 * std::sin(twoPi * (x + phase * 5.0) / 13.0);
            const QPointF p(x, y + wave);
            if (x == area.left())
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        QColor c = grain;
        c.setAlpha(grain.alpha() * (60 + (line * 37 + seed * 11) % 40) / 100);
        painter.setPen(QPen(c, 0.7 + ((line + seed) % 3) * 0.25));
        painter.drawPath(path);
    }
    painter.restore();
}
