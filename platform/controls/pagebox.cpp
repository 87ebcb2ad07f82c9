#include "pagebox.h"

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
    update();
}

void PageBox::setCaptionColor(QColor color)
{
    captionColor_ = color;
    update();
}

void PageBox::setBackground(std::optional<QColor> color)
{
    background_ = color;
    setAttribute(Qt::WA_OpaquePaintEvent, background_.has_value());
    update();
}

void PageBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (background_)
        painter.fillRect(event->rect(), *background_);

    const QFontMetrics metrics(font());
    const int frameTop = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, frameTop, -2, -2);
    // An etched frame: a shadow line with a light line beside it.
    painter.setPen(frameShadow);
    painter.drawRect(frame);
    painter.setPen(frameLight);
    painter.drawRect(frame.translated(1, 1));

    if (caption_.isEmpty())
        return;
    // The text itself begins at the indent; the gap in the frame reaches a little further on each side.
    const QRect captionText(captionIndent, 0, metrics.horizontalAdvance(caption_), metrics.height());
    painter.fillRect(captionText.adjusted(-captionPadding, 0, captionPadding, 0),
                     background_.value_or(palette().color(QPalette::Window)));
    painter.setPen(captionColor_);
    painter.setFont(font());
    painter.drawText(captionText, Qt::AlignLeft | Qt::AlignVCenter, caption_);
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
