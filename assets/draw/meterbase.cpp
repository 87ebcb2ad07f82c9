// The meter base: the slate panel under a meter face with its two brass terminal plates.
//
// The wiring's bare ends stop on the pixel next to each plate (columns 17 and 184, rows 37-42) and
// carry slate pixels of their own there, so the panel around the plates is exactly #3B4753.

#include "drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int baseWidth = 200;
constexpr int baseHeight = 67;
const QColor slate("#3B4753");

struct Plate
{
    int left;       // first column
    int right;      // last column
    int notchLeft;  // the notch on the plate's inner side, 7 px deep
    int notchRight; // (last column of the notch)
    QPointF screw;  // centre of the screw head
};

constexpr int plateTop = 27;
constexpr int plateBottom = 52;
constexpr int notchTop = 36;
constexpr int notchBottom = 43;

const Plate minusPlate{18, 59, 53, 59, {38.5, 38.5}};
const Plate plusPlate{142, 183, 142, 148, {162.5, 38.5}};

void paintPanel(QPainter &painter)
{
    painter.fillRect(QRect(0, 0, baseWidth, baseHeight), slate);
    painter.fillRect(QRect(2, 0, 1, baseHeight - 1), QColor("#607386"));
    painter.fillRect(QRect(197, 0, 2, baseHeight - 1), QColor("#99A8B7"));
    painter.fillRect(QRect(0, baseHeight - 1, baseWidth, 1), Qt::black);
}

void paintSigns(QPainter &painter)
{
    painter.fillRect(QRect(33, 10, 19, 5), Qt::white);  // minus
    painter.fillRect(QRect(149, 10, 19, 5), Qt::white); // plus, across
    painter.fillRect(QRect(156, 4, 5, 17), Qt::white);  // plus, upright
}

QPainterPath plateOutline(const Plate &plate)
{
    QPainterPath outline;
    outline.addRect(QRectF(plate.left, plateTop, plate.right - plate.left + 1, plateBottom - plateTop + 1));
    QPainterPath notch;
    notch.addRect(QRectF(plate.notchLeft, notchTop, plate.notchRight - plate.notchLeft + 1,
                         notchBottom - notchTop + 1));
    return outline.subtracted(notch);
}

void paintPlate(QPainter &painter, const Plate &plate)
{
    const QPainterPath outline = plateOutline(plate);
    // Brass lit from above: bright along the top, deeper gold toward the bottom edge.
    QLinearGradient brass(0, plateTop, 0, plateBottom + 1);
    brass.setColorAt(0.0, QColor("#F3DC7A"));
    brass.setColorAt(0.35, QColor("#D9B443"));
    brass.setColorAt(1.0, QColor("#9C7422"));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brass);
    painter.drawPath(outline);

    // A one-pixel dark outline just inside the plate's edge, the notch's edges included.
    painter.save();
    painter.setClipPath(outline);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor("#3A2A0C"), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(outline);
    painter.restore();

    // The screw head: a dark domed disc with a black centre.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient head(plate.screw + QPointF(-2.0, -2.0), 6.5);
    head.setColorAt(0.0, QColor("#6E6A62"));
    head.setColorAt(0.7, QColor("#3E3B36"));
    head.setColorAt(1.0, QColor("#24221F"));
    painter.setPen(QPen(QColor("#1A1814"), 1.0));
    painter.setBrush(head);
    painter.drawEllipse(plate.screw, 6.0, 6.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(plate.screw, 2.2, 2.2);
}

} // namespace

QImage drawMeterBase()
{
    QImage image(baseWidth, baseHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    paintPanel(painter);
    paintSigns(painter);
    paintPlate(painter, minusPlate);
    paintPlate(painter, plusPlate);
    return image;
}
