#include "scaledwindowpainting.h"

#include <QCoreApplication>
#include <QMoveEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace platform {

QRect layoutRectFor(const QRect &device, double scale)
{
    const int left = int(std::floor(device.left() / scale)) - 1;
    const int top = int(std::floor(device.top() / scale)) - 1;
    const int right = int(std::ceil((device.right() + 1) / scale)) + 1;
    const int bottom = int(std::ceil((device.bottom() + 1) / scale)) + 1;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

ScaledWindowPainting::ScaledWindowPainting(QWidget &window, double scale)
    : QGraphicsEffect(&window), window_(window), scale_(scale)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ScaledWindowPainting::eventFilter(QObject *watched, QEvent *event)
{
    // Where a control moves, Qt asks for its old and new places again in device pixels, each rounded by
    // its corner and its size apart, which can leave out the device row at the far edge of the old
    // place: a resistor sliding up would leave a line of itself behind every few steps. Both places are
    // asked again as far as the smooth filter reaches, through the control's parent: asked of the window
    // itself, Qt leaves them out of the repaint.
    if (event->type() == QEvent::Move && watched->isWidgetType()) {
        auto *control = static_cast<QWidget *>(watched);
        QWidget *parent = control->parentWidget();
        if (control != &window_ && parent && window_.isAncestorOf(control) && control->isVisible()) {
            const auto *move = static_cast<QMoveEvent *>(event);
            const int reach = int(std::ceil(1.0 / scale_)) + 1;
            const QRect places = QRect(move->oldPos(), control->size()) | QRect(move->pos(), control->size());
            parent->update(places.adjusted(-reach, -reach, reach, reach));
        }
    }
    return QGraphicsEffect::eventFilter(watched, event);
}

void ScaledWindowPainting::draw(QPainter *painter)
{
    if (layout_.size() != window_.size()) {
        layout_ = QImage(window_.size(), QImage::Format_ARGB32_Premultiplied);
        layout_.fill(window_.palette().color(QPalette::Window));
    }
    // Qt clips the painter to the part it repaints, in device pixels; the whole window where it tells
    // nothing.
    QRegion device = painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
    if (device.isEmpty())
        device = QRegion(QRect(QPoint(0, 0), window_.size() * scale_));
    QRegion part;
    for (const QRect &rect : device)
        part += layoutRectFor(rect, scale_).intersected(layout_.rect());
    if (part.isEmpty())
        return;
    // Rendered by the window's own painting, which takes this image's 1:1 as it finds it.
    window_.render(&layout_, part.boundingRect().topLeft(), part,
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->scale(scale_, scale_);
    painter->drawImage(part.boundingRect(), layout_, part.boundingRect());
    painter->restore();
}

} // namespace platform
