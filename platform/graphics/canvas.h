#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>

namespace platform {

// A drawing surface with a pen and a brush, as an image control offers one: FillRect paints with the
// brush, MoveTo/LineTo draw with the pen. Rectangles run from their top-left up to, not including,
// their bottom-right corner. Every change is announced with the rectangle it touched.
class Canvas : public QObject
{
    Q_OBJECT
public:
    explicit Canvas(QSize size, QObject *parent = nullptr);

    void setPenColor(QColor color) { penColor_ = color; }
    void setPenWidth(int width) { penWidth_ = width; }
    void setBrushColor(QColor color) { brushColor_ = color; }
    QColor penColor() const { return penColor_; }

    void FillRect(int left, int top, int right, int bottom);
    void MoveTo(int x, int y) { penPosition_ = QPoint(x, y); }
    void LineTo(int x, int y);
    QPoint penPosition() const { return penPosition_; }

    const QImage &image() const { return image_; }
    QSize size() const { return image_.size(); }

signals:
    void changed(const QRect &area);

private:
    QImage image_;
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
    QColor brushColor_ = Qt::white;
    QPoint penPosition_;
};

} // namespace platform
