#include "accessiblelabel.h"

#include "label.h"

namespace platform {

AccessibleLabel::AccessibleLabel(Label *label) : AccessibleControl(label, QAccessible::StaticText) {}

QString AccessibleLabel::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const Label *>(widget())->text();
    return AccessibleControl::text(type);
}

} // namespace platform
