#include "accessiblecontrol.h"

#include <QWidget>

namespace platform {

bool clippedAway(const QWidget *widget)
{
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (w->width() <= 0 || w->height() <= 0)
            return true;
    return false;
}

AccessibleControl::AccessibleControl(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QAccessible::State AccessibleControl::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (clippedAway(widget()))
        state.invisible = true;
    return state;
}

} // namespace platform
