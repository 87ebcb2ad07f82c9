#include "systemscreenreader.h"

#include <QAccessible>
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

} // namespace platform::systemscreenreader
