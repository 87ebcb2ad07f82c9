/*
 * Shows either a picture or, once canvas() has been called, the drawing surface, which from then
 * on takes precedence over the picture. The setters and the canvas's change signal mark cached
 * keyed or opaque forms as out of date, and imageToPaint() rebuilds them when the next paint needs
 * them. A click is a left press followed by a release inside the control.
 */
#include "imagecontrol.h"

#include "canvas.h"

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
    opaquePicture_ = QImage();
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
    // Comes after the resize, because an opaque picture counts only when its size equals the
    // control's.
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
        // The surface takes the control's size at this first call and keeps it; the control owns
        // it as its parent.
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
            // The key is whatever colour the bottom-left pixel has now, so drawing over that
            // corner changes which pixels vanish.
            canvasKeyed_ = keyOut(surface, surface.pixel(0, surface.height() - 1));
            canvasKeyedStale_ = false;
        }
        return canvasKeyed_;
    }
    if (transparent_ || !picture_.transparentColor())
        return picture_.keyed();
    // A control not marked transparent paints even the key colour; pictures keep only their keyed
    // form, so the opaque one is rebuilt here, once per picture.
    if (opaquePicture_.isNull())
        opaquePicture_ = picture_.image();
    return opaquePicture_;
}

void ImageControl::paintEvent(QPaintEvent *event)
{
    const QImage &image = imageToPaint();
    if (image.isNull())
        return;
    QPainter painter(this);
    // Pixels are copied one to one, never scaled; anything beyond the image's edge is left
    // unpainted.
    const QRect area = event->rect().intersected(image.rect());
    painter.drawImage(area.topLeft(), image, area);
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
    // Cleared before the signal goes out, so a handler that lets further events through finds the
    // press already finished.
    pressed_ = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace platform
