#pragma once

#include "accessiblecontrol.h"

class QPushButton;

namespace platform {

// Our buttons, the page buttons and the circuit buttons: named with their caption and pressed by
// their action, like Qt's own push buttons; unlike theirs, invisible while their page is hidden, and
// telling the name and description a screen reader was given as news (screenreaderevents.h).
class AccessibleButton : public AccessibleControl
{
public:
    explicit AccessibleButton(QPushButton *button);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QPushButton *button() const;
};

} // namespace platform
