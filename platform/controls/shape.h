#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace platform {

// A rectangle on a page: a 1 px outline along the control's outer edge, filled or not.
class Shape : public QWidget
{
    Q_OBJECT
public:
    explicit Shape(QWidget *parent);

    void setPenColor(QColor color);
    QColor penColor() const { return pen_; }
    // No fill leaves the inside to whatever lies beneath.
    void setFill(std::optional<QColor> fill);
    std::optional<QColor> fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor pen_ = Qt::black;
    std::optional<QColor> fill_;
};

} // namespace platform
