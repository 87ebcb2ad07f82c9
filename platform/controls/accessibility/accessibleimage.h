#pragma once

#include "accessiblecontrol.h"

#include <vector>

namespace platform {

class ImageControl;

// A picture is an image named by what it shows (the control's accessible name, which the page gives
// it). A picture that something handles clicks on, such as the bench's key, is a button instead,
// with the action that presses it. The tables printed in a picture are its children
// (accessiblepicturetable.h).
class AccessibleImage : public AccessibleControl
{
public:
    explicit AccessibleImage(ImageControl *image);
    ~AccessibleImage() override;

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ImageControl *image() const;
    bool pressable() const;

    mutable std::vector<QAccessible::Id> tables_;
};

} // namespace platform
