#include "accessiblepage.h"

#include "pagebox.h"

namespace platform {

AccessiblePage::AccessiblePage(PageBox *page) : AccessibleControl(page, QAccessible::Grouping) {}

QString AccessiblePage::text(QAccessible::Text type) const
{
    const QString text = AccessibleControl::text(type);
    if (type == QAccessible::Name && text.isEmpty())
        return static_cast<const PageBox *>(widget())->caption();
    return text;
}

} // namespace platform
