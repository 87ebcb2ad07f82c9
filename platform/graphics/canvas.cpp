#include "canvas.h"

#include <QPainter>

namespace platform {

Canvas::Canvas(QSize size, QObject *parent) : QObject(parent), image_(size, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
}

void Canvas::FillRect(int left, int top, int right, int bottom)
{
    const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(image_.rect());
    if (area.isEmpty())
        return;
    QPainter painter(&image_);
    painter.fillRect(area, brushColor_);
    painter.end();
    emit changed(area);
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = penPosition_;
    const QPoint to(x, y);
    {
        QPainter painter(&image_);
        // Aliased on purpose: a needle's pixels are either the pen's colour or untouched, so the
        // brush colour around it stays an exact colour key.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(from, to);
    }
    penPosition_ = to;
    const int margin = penWidth_ + 1;
    emit changed(
        QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin).intersected(image_.rect()));
}

} // namespace platform
