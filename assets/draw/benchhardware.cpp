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
    const qreal right = bounds.right() + 1.0;
    const qreal width = right - left;
    const qreal bottom = bounds.bottom() + 1.0;

    // The dome: a half ellipse standing on the shoulder, two pixels in from each side.
    const qreal domeHeight = shoulder - bounds.top();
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
    facets.setColorAt(0.26, QColor("#8E949A"));
    facets.setColorAt(0.27, QColor("#D5D9DD"));
    facets.setColorAt(0.5, QColor("#BFC4C9"));
    facets.setColorAt(0.73, QColor("#9DA3A9"));
    facets.setColorAt(0.74, QColor("#80868C"));
    facets.setColorAt(1.0, QColor("#5A6066"));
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
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF box(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    // Round in section: light along the upper third, dark underneath.
    QLinearGradient round(0.0, box.top(), 0.0, box.bottom());
    round.setColorAt(0.0, QColor("#7C8288"));
    round.setColorAt(0.25, QColor("#E4E7EA"));
    round.setColorAt(0.45, QColor("#B9BEC3"));
    round.setColorAt(0.85, QColor("#60666C"));
    round.setColorAt(1.0, QColor("#3E4348"));
    painter.fillRect(box, round);
    // Knurling: fine diagonal ridges both ways.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal span = box.height();
    for (qreal x = box.left() - span; x < box.right() + span; x += 3.0) {
        painter.setPen(QPen(QColor(30, 34, 38, 70), 0.8));
        painter.drawLine(QPointF(x, box.top()), QPointF(x + span, box.bottom()));
        painter.setPen(QPen(QColor(255, 255, 255, 45), 0.8));
        painter.drawLine(QPointF(x + span, box.top()), QPointF(x, box.bottom()));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), 1.0), QColor("#5C6268"));
    painter.fillRect(QRectF(box.left(), box.bottom() - 1.0, box.width(), 1.0), QColor("#33383D"));
    painter.restore();
}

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
