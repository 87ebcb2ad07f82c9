#include "accessiblepage.h"

#include "pagebox.h"

namespace platform {

AccessiblePage::AccessiblePage(PageBox *page) : AccessibleControl(page, QAccessible::Grouping) {}

QString AccessiblePage::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const PageBox *>(widget())->caption();
    return AccessibleControl::text(type);
}

} // namespace platform
