#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace platform {

// A text on a page. With auto size on, a label without word wrap becomes as wide and as high as its
// one line; a word-wrapping label keeps its width and becomes as high as its lines. Only the letters
// are drawn: the page shows between them.
class Label : public QWidget
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent);

    void setText(const QString &text);
    QString text() const { return text_; }
    void setTextColor(QColor color);
    QColor textColor() const { return color_; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }
    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }

    QStringList lines() const { return lines_; }
    int lineHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    QString text_;
    QStringList lines_;
    QColor color_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool wordWrap_ = false;
    bool autoSize_ = true;
    bool relayingOut_ = false;
};

// Height of one line of `font`: ascent plus descent, rounded up to whole pixels.
int lineHeightOf(const QFont &font);
// Advance width of `text` in `font`, rounded to the nearest whole pixel.
int textWidthOf(const QFont &font, const QString &text);

} // namespace platform
