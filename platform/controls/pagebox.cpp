#include "pagebox.h"

#include "fontheights.h"
#include "screenreaderevents.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace platform {
namespace {
constexpr int captionIndent = 8;
constexpr int captionPadding = 2;
const QColor frameShadow(0xa0, 0xa0, 0xa0);
const QColor frameLight(0xff, 0xff, 0xff);
} // namespace

bool clippedAway(const QWidget *widget)
{
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (w->width() <= 0 || w->height() <= 0)
            return true;
    return false;
}

PageBox::PageBox(QWidget *parent) : QWidget(parent) {}

void PageBox::setCaption(const QString &caption)
{
    caption_ = caption;
    captionStale_ = true;
    update();
}

void PageBox::setCaptionColor(QColor color)
{
    captionColor_ = color;
    if (captionStale_)
        update();
    else
        update(captionRect_);
}

void PageBox::setBackground(std::optional<QColor> color)
{
    background_ = color;
    setAttribute(Qt::WA_OpaquePaintEvent, background_.has_value());
    update();
}

void PageBox::layOutCaption()
{
    // Measured (and shaped) once for each caption and font, not on every repaint: the bench repaints
    // its page at every step of an animation, far from the caption. Nor before the first paint that
    // needs it: a page set up with its caption and then its font measures once, and a page never shown
    // loads no font for its caption.
    if (!captionStale_)
        return;
    captionStale_ = false;
    const QFontMetrics metrics(font());
    const int lineHeight = fontPixelHeight(font());
    frameTop_ = lineHeight / 2;
    captionText_ = QRect(captionIndent, 0, caption_.isEmpty() ? 0 : metrics.horizontalAdvance(caption_),
                         lineHeight);
    captionRect_ =
        caption_.isEmpty() ? QRect() : captionText_.adjusted(-captionPadding, 0, captionPadding, 0);
    staticCaption_.setText(caption_);
    staticCaption_.prepare(QTransform(), font());
}

void PageBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        captionStale_ = true;
}

void PageBox::paintEvent(QPaintEvent *event)
{
    layOutCaption();
    QPainter painter(this);
    const QRect area = event->rect();
    if (background_)
        painter.fillRect(area, *background_);

    const QRect frame = rect().adjusted(0, frameTop_, -2, -2);
    // An etched frame: a shadow line with a light line beside it; only where it crosses the repaint.
    const QRect frameLines = frame.adjusted(0, 0, 1, 1);
    if (area.intersects(frameLines) && !frameLines.adjusted(2, 2, -2, -2).contains(area)) {
        painter.setPen(frameShadow);
        painter.drawRect(frame);
        painter.setPen(frameLight);
        painter.drawRect(frame.translated(1, 1));
    }

    if (caption_.isEmpty() || !area.intersects(captionRect_))
        return;
    // The text itself begins at the indent; the gap in the frame reaches a little further on each side.
    painter.fillRect(captionRect_, background_.value_or(palette().color(QPalette::Window)));
    painter.setPen(captionColor_);
    painter.setFont(font());
    const QSizeF size = staticCaption_.size();
    painter.drawStaticText(
        QPointF(captionText_.left(), captionText_.top() + (captionText_.height() - size.height()) / 2),
        staticCaption_);
}

void PageBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Pages come and go by their width alone, so a screen reader is told here that the page and what
    // lies on it came into sight or went out of it, and that the window holds a page to read anew.
    const bool shown = event->size().width() > 0;
    if (shown == (event->oldSize().width() > 0))
        return;
    tellShown(this, shown);
    for (QWidget *child : findChildren<QWidget *>())
        if (!child->isHidden())
            tellShown(child, shown);
    if (shown)
        tellPageArrived(this);
}

} // namespace platform
