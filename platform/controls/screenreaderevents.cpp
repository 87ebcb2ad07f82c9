#include "screenreaderevents.h"

#include "systemscreenreader.h"

#include <QAccessible>
#include <QWidget>

namespace platform {

void tellShown(QWidget *control, bool shown)
{
    QAccessibleEvent event(control, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
    systemscreenreader::tellVisible(control, shown);
}

void tellPageArrived(QWidget *page)
{
    systemscreenreader::tellChildArrived(page);
}

void setSpokenName(QWidget *control, const QString &name)
{
    if (control->accessibleName() == name)
        return;
    control->setAccessibleName(name);
    systemscreenreader::tellName(control);
}

void setSpokenDescription(QWidget *control, const QString &description)
{
    if (control->accessibleDescription() == description)
        return;
    control->setAccessibleDescription(description);
    systemscreenreader::tellDescription(control);
}

} // namespace platform
