#pragma once

#include <QColor>
#include <QRect>
#include <QStaticText>
#include <QWidget>

#include <optional>

namespace platform {

// A captioned group box used as a page: a frame with the caption set into its top edge, 8 px from the
// left. Its contents are placed from its top-left corner; a box of width 0 shows nothing of itself or
// of them.
class PageBox : public QWidget
{
    Q_OBJECT
public:
    explicit PageBox(QWidget *parent);

    void setCaption(const QString &caption);
    QString caption() const { return caption_; }
    void setCaptionColor(QColor color);
    // A page with its own background fills it; without one the window shows through.
    void setBackground(std::optional<QColor> color);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutCaption();

    QString caption_;
    QStaticText staticCaption_;
    int frameTop_ = 0;
    QRect captionText_;
    QRect captionRect_;
    bool captionStale_ = true;
    QColor captionColor_ = Qt::black;
    std::optional<QColor> background_;
};

// True when `widget` or one of its parents below the window has no area, so nothing of it can show:
// it lies on a hidden page.
bool clippedAway(const QWidget *widget);

} // namespace platform
