/*
 * Splits a text into lines and draws them, leaving the background alone. Changes to the text, the
 * font, word wrap or auto size go through relayout(), which fills lines_ and, with auto size on,
 * resizes the widget; colour and alignment only ask for a repaint. paintEvent() draws the stored
 * lines and does no wrapping itself.
 */
#include "label.h"

#include "fontheights.h"
#include "textwrap.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace platform {

int lineHeightOf(const QFont &font)
{
    const FontHeights heights = fontHeights(font);
    // The small subtraction keeps floating-point noise from adding a pixel: 22.0000001 stays 22,
    // while 22.01 becomes 23.
    return int(std::ceil(heights.ascent + heights.descent - 1e-6));
}

int textWidthOf(const QFont &font, const QString &text)
{
    // Nearest, not up: the desktop's Arial sets "Оборудование" at 19 px in 129 px, which its metric
    // twin's 129.16 only meets when rounded.
    return int(std::lround(QFontMetricsF(font).horizontalAdvance(text)));
}

Label::Label(QWidget *parent) : QWidget(parent) {}

void Label::setText(const QString &text)
{
    text_ = text;
    relayout();
}

void Label::setTextColor(QColor color)
{
    color_ = color;
    update();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void Label::setWordWrap(bool on)
{
    wordWrap_ = on;
    relayout();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    relayout();
}

int Label::lineHeight() const
{
    return lineHeightOf(font());
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        relayout();
    QWidget::changeEvent(event);
}

void Label::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only wrapped lines depend on the width. The flag is set while relayout() itself resizes the
    // label, which would otherwise lead straight back into it.
    if (wordWrap_ && !relayingOut_)
        relayout();
}

void Label::relayout()
{
    const QFont f = font();
    if (wordWrap_)
        lines_ = wrapAtSpaces(text_, width(), [&f](const QString &line) { return textWidthOf(f, line); });
    else
        lines_ = QStringList{text_};
    if (autoSize_) {
        relayingOut_ = true;
        const int w = wordWrap_ ? width() : textWidthOf(f, text_);
        resize(w, lineHeight() * int(lines_.size()));
        relayingOut_ = false;
    }
    update();
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    const int ascent = int(std::round(fontHeights(font()).ascent));
    int top = 0;
    for (const QString &line : lines_) {
        int x = 0;
        // Left alignment keeps x at 0. Centring a 61 px line in 100 px gives 39 / 2 = 19; a line
        // wider than the label gets a negative x and is cut at its left.
        if (alignment_ & Qt::AlignRight)
            x = width() - textWidthOf(font(), line);
        else if (alignment_ & Qt::AlignHCenter)
            x = (width() - textWidthOf(font(), line)) / 2;
        painter.drawText(QPoint(x, top + ascent), line);
        top += lineHeight();
    }
}

} // namespace platform
