/*
 * Paints a rectangle's optional fill, then its outline over it; both setters store a value and ask
 * for a repaint.
 */
#include "shape.h"

#include <QPainter>

namespace platform {

Shape::Shape(QWidget *parent) : QWidget(parent) {}

void Shape::setPenColor(QColor color)
{
    pen_ = color;
    update();
}

void Shape::setFill(std::optional<QColor> fill)
{
    fill_ = fill;
    setAttribute(Qt::WA_OpaquePaintEvent, fill_.has_value());
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (fill_)
        painter.fillRect(rect(), *fill_);
    painter.setPen(QPen(pen_, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 px outline reaches one pixel past the QRect's size, so a 10 x 10 control draws a 9 x 9
    // rectangle.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform
