#include "systemscreenreader.h"

#include <QAccessible>
#include <QRect>
#include <QWidget>

// UI Automation on Windows asks the controls themselves whenever Qt tells it something changed (the
// focus too): Qt's own events tell it all it needs.
namespace platform::systemscreenreader {
namespace {

void tell(QWidget *control, QAccessible::Event change)
{
    QAccessibleEvent event(control, change);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void tellVisible(QWidget *, bool) {}
void tellChildArrived(QWidget *) {}
void tellFocus(QWidget *) {}

void tellName(QWidget *control)
{
    tell(control, QAccessible::NameChanged);
}

void tellDescription(QWidget *control)
{
    tell(control, QAccessible::DescriptionChanged);
}

QRect shownRect(const QWidget &, const QRect &rect)
{
    // Qt's UI Automation bridge scales a rectangle by the window's scale itself.
    return rect;
}

} // namespace platform::systemscreenreader
