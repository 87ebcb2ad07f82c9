#include "accessibleimage.h"

#include "accessiblepicturetable.h"
#include "imagecontrol.h"

namespace platform {

AccessibleImage::AccessibleImage(ImageControl *image) : AccessibleControl(image, QAccessible::Graphic) {}

AccessibleImage::~AccessibleImage()
{
    for (QAccessible::Id table : tables_)
        if (table)
            QAccessible::deleteAccessibleInterface(table);
}

int AccessibleImage::childCount() const
{
    return int(image()->tables().size());
}

QAccessibleInterface *AccessibleImage::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (tables_.size() < std::size_t(childCount()))
        tables_.resize(std::size_t(childCount()), 0);
    QAccessible::Id &table = tables_[std::size_t(index)];
    if (!table)
        table = QAccessible::registerAccessibleInterface(new AccessiblePictureTable(image(), index));
    return QAccessible::accessibleInterface(table);
}

int AccessibleImage::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < childCount(); ++i)
        if (this->child(i) == child)
            return i;
    return -1;
}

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
