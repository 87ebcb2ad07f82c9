#include "imagecontrol.h"

#include "buttonkeys.h"
#include "canvas.h"
#include "focusindicator.h"
#include "mouseposition.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

ImageControl::ImageControl(QWidget *parent) : QWidget(parent) {}

ImageControl::~ImageControl() = default;

void ImageControl::setPicture(const Picture &picture)
{
    picture_ = picture;
    shownPicture_ = QImage();
    opaquePicture_ = QImage();
    // A control on screen decodes a picture copied into it now, so that the animation steps after the
    // copy only compose; a control not painted yet (a hidden holder, a page not shown so far) waits
    // until it is.
    if (painted_)
        imageToPaint();
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
    updateOpacity();
    update();
}

void ImageControl::setAutoSize(bool on)
{
    autoSize_ = on;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
    updateOpacity();
}

void ImageControl::setTransparent(bool on)
{
    transparent_ = on;
    canvasKeyedStale_ = true;
    updateOpacity();
    update();
}

Canvas &ImageControl::canvas()
{
    if (!canvas_) {
        canvas_ = new Canvas(size(), this);
        connect(canvas_, &Canvas::changed, this, &ImageControl::canvasChanged);
        updateOpacity();
    }
    return *canvas_;
}

bool ImageControl::handlesClicks() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ImageControl::clicked));
}

void ImageControl::canvasChanged(const QRect &area)
{
    canvasKeyedStale_ = true;
    update(area);
}

void ImageControl::updateOpacity()
{
    // An opaque picture that fills the control lets Qt skip painting whatever lies beneath it.
    bool opaque = false;
    if (canvas_)
        opaque = !transparent_;
    else if (!picture_.isNull())
        opaque = (!transparent_ || !picture_.transparentColor()) && picture_.size() == size();
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

const QImage &ImageControl::imageToPaint() const
{
    if (canvas_) {
        if (!transparent_)
            return canvas_->image();
        if (canvasKeyedStale_) {
            const QImage &surface = canvas_->image();
            canvasKeyed_ = keyOut(surface, surface.pixel(0, surface.height() - 1));
            canvasKeyedStale_ = false;
        }
        return canvasKeyed_;
    }
    if (transparent_ || !picture_.transparentColor()) {
        if (shownPicture_.isNull())
            shownPicture_ = picture_.keyed();
        return shownPicture_;
    }
    // A control not marked transparent paints even the key colour, from the opaque form.
    if (opaquePicture_.isNull())
        opaquePicture_ = picture_.image();
    return opaquePicture_;
}

void ImageControl::paintEvent(QPaintEvent *event)
{
    painted_ = true;
    const QImage &image = imageToPaint();
    if (image.isNull())
        return;
    QPainter painter(this);
    const QRect area = event->rect().intersected(image.rect());
    painter.drawImage(area.topLeft(), image, area);
    // Round the whole picture, as on the buttons.
    if (hasFocus())
        paintFocusIndicator(painter, rect());
}

void ImageControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(mousePosition(*event).toPoint()))
        emit clicked();
}

void ImageControl::keyPressEvent(QKeyEvent *event)
{
    // A held key is one press: the key's handler would otherwise switch it on every repeat.
    if (handlesClicks() && (isSpaceKey(*event) || isEnterKey(*event))) {
        event->accept();
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ImageControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ImageControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click as this event, and by default handles it as a
    // press; the release that follows then finds nothing pressed.
    event->accept();
}

} // namespace platform
