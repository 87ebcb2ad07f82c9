#pragma once

#include "accessiblecontrol.h"

namespace platform {

class SpeedButton;

// A speed button is a button named with its caption and pressed by its action, like Qt's own push
// buttons; unlike theirs, it is invisible while its page is hidden.
class AccessibleSpeedButton : public AccessibleControl
{
public:
    explicit AccessibleSpeedButton(SpeedButton *button);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    SpeedButton *button() const;
};

} // namespace platform
