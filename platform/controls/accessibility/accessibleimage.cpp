#include "accessibleimage.h"

#include "imagecontrol.h"

namespace platform {

AccessibleImage::AccessibleImage(ImageControl *image) : AccessibleControl(image, QAccessible::Graphic) {}

ImageControl *AccessibleImage::image() const
{
    return static_cast<ImageControl *>(widget());
}

// Asked anew each time: the page connects the key's handler after creating the control, and an
// accessibility event on the way may already have made this interface.
bool AccessibleImage::pressable() const
{
    return image()->handlesClicks();
}

QAccessible::Role AccessibleImage::role() const
{
    return pressable() ? QAccessible::Button : QAccessible::Graphic;
}

QStringList AccessibleImage::actionNames() const
{
    QStringList names = AccessibleControl::actionNames();
    if (pressable())
        names.prepend(pressAction());
    return names;
}

void AccessibleImage::doAction(const QString &actionName)
{
    if (actionName != pressAction() || !pressable()) {
        AccessibleControl::doAction(actionName);
        return;
    }
    // A picture on a hidden page cannot be pressed, by the mouse or otherwise.
    if (state().invisible)
        return;
    // Queued: the key's handler lets messages through for as long as its needles swing, and the
    // screen reader's call must have its answer at once, as Qt's own buttons give it by animating
    // their click.
    QMetaObject::invokeMethod(image(), &ImageControl::click, Qt::QueuedConnection);
}

} // namespace platform
