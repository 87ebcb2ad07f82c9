#pragma once

#include "accessiblecontrol.h"

namespace platform {

class ImageControl;

// A picture is an image named by what it shows (the control's accessible name, which the page gives
// it). A picture that something handles clicks on, such as the bench's key, is a button instead,
// with the action that presses it.
class AccessibleImage : public AccessibleControl
{
public:
    explicit AccessibleImage(ImageControl *image);

    QAccessible::Role role() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ImageControl *image() const;
    bool pressable() const;
};

} // namespace platform
