#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QRegion>

class QWidget;

namespace platform {

// The layout pixels that the device region `device` at `scale` draws from, a pixel more on each side,
// which the smooth filter reads as well.
QRect layoutRectFor(const QRect &device, double scale);

// Paints a top-level window that is shown below 1:1 (see windowfit.h). Qt maps its geometry, events
// and accessible rectangles by a device-pixel ratio below 1 too, but its painter never scales below
// 1:1, so the window would paint its layout pixels unscaled into the smaller device surface. This
// effect renders the window's layout into an image of its own at 1:1, the part that Qt repaints and a
// pixel around it for the filter, and draws that part scaled down, smoothly filtered.
class ScaledWindowPainting : public QGraphicsEffect
{
public:
    ScaledWindowPainting(QWidget &window, double scale);

    double scale() const { return scale_; }
    // The window's layout at 1:1 as last rendered.
    const QImage &layout() const { return layout_; }

protected:
    void draw(QPainter *painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    double scale_;
    QImage layout_;
};

} // namespace platform
