#include "accessiblespeedbutton.h"

#include "speedbutton.h"

namespace platform {

AccessibleSpeedButton::AccessibleSpeedButton(SpeedButton *button)
    : AccessibleControl(button, QAccessible::Button)
{
}

SpeedButton *AccessibleSpeedButton::button() const
{
    return static_cast<SpeedButton *>(widget());
}

QString AccessibleSpeedButton::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
        return button()->text();
    return AccessibleControl::text(type);
}

QAccessible::State AccessibleSpeedButton::state() const
{
    QAccessible::State state = AccessibleControl::state();
    state.pressed = button()->isDown();
    return state;
}

QStringList AccessibleSpeedButton::actionNames() const
{
    return {pressAction()};
}

void AccessibleSpeedButton::doAction(const QString &actionName)
{
    // A button on a hidden page cannot be pressed, by the mouse or otherwise. The press is animated,
    // hence asynchronous: the circuit's slides let messages through for a second or two, and the
    // screen reader's call must have its answer at once.
    if (actionName == pressAction() && button()->isEnabled() && !state().invisible)
        button()->animateClick();
}

} // namespace platform
