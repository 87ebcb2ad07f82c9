#pragma once

#include <QAccessibleWidget>

namespace platform {

// The accessible side of one of our controls on a page. Pages are hidden by giving them width 0 while
// their visibility flags stay on, so a control counts as invisible when it, or any widget it lies in,
// has no area: a screen reader then finds only what the pupil can see. A name or description given
// for a screen reader (screenreaderevents.h) comes before the widget's own.
class AccessibleControl : public QAccessibleWidget
{
public:
    AccessibleControl(QWidget *widget, QAccessible::Role role);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    // Where the control is drawn, on a scaled window too.
    QRect rect() const override;
};

// The window itself, a frame with a title for the screen reader, at the place where it is drawn.
class AccessibleWindow : public QAccessibleWidget
{
public:
    explicit AccessibleWindow(QWidget *window);

    QRect rect() const override;
};

} // namespace platform
