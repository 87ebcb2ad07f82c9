/*
 * Falls back to the label's own text when the base class gives an empty name; a name it does give
 * wins.
 */
#include "accessiblelabel.h"

#include "label.h"

namespace platform {

AccessibleLabel::AccessibleLabel(Label *label) : AccessibleControl(label, QAccessible::StaticText) {}

QString AccessibleLabel::text(QAccessible::Text type) const
{
    const QString text = AccessibleControl::text(type);
    if (type == QAccessible::Name && text.isEmpty())
        return static_cast<const Label *>(widget())->text();
    return text;
}

} // namespace platform
