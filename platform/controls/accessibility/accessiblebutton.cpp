#include "accessiblebutton.h"

#include <QPushButton>

namespace platform {

AccessibleButton::AccessibleButton(QPushButton *button) : AccessibleControl(button, QAccessible::Button) {}

QPushButton *AccessibleButton::button() const
{
    return static_cast<QPushButton *>(widget());
}

QString AccessibleButton::text(QAccessible::Text type) const
{
    const QString text = AccessibleControl::text(type);
    if (type == QAccessible::Name && text.isEmpty())
        return button()->text();
    return text;
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = AccessibleControl::state();
    state.pressed = button()->isDown();
    return state;
}

QStringList AccessibleButton::actionNames() const
{
    QStringList names = AccessibleControl::actionNames();
    names.prepend(pressAction());
    return names;
}

void AccessibleButton::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        AccessibleControl::doAction(actionName);
        return;
    }
    // A button on a hidden page cannot be pressed, by the mouse or otherwise. The press is animated,
    // hence asynchronous: the circuit's slides let messages through for a second or two, and the
    // screen reader's call must have its answer at once.
    if (button()->isEnabled() && !state().invisible)
        button()->animateClick();
}

} // namespace platform
