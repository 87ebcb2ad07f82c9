#include "accessiblecontrol.h"

#include "pagebox.h"

#include <QWidget>

namespace platform {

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
