/*
 * Presents a page to assistive tools as a group of its child widgets. The child count, the lookup
 * by index and the reverse lookup all go through toldChildren(), so they agree on one numbering as
 * long as the page's children stay the same.
 */
#include "accessiblepage.h"

#include "pagebox.h"
#include "screenreaderevents.h"

namespace platform {

AccessiblePage::AccessiblePage(PageBox *page) : AccessibleControl(page, QAccessible::Grouping) {}

QString AccessiblePage::text(QAccessible::Text type) const
{
    const QString text = AccessibleControl::text(type);
    if (type == QAccessible::Name && text.isEmpty())
        return static_cast<const PageBox *>(widget())->caption();
    return text;
}

QList<QWidget *> AccessiblePage::toldChildren() const
{
    QList<QWidget *> told;
    for (QObject *object : widget()->children()) {
        // Objects that are no widgets give null here; separate windows are left out too. With a
        // decorative child first and a label second, the label has index 0.
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !isDecorative(child))
            told.append(child);
    }
    return told;
}

int AccessiblePage::childCount() const
{
    return int(toldChildren().size());
}

QAccessibleInterface *AccessiblePage::child(int index) const
{
    const QList<QWidget *> told = toldChildren();
    if (index < 0 || index >= told.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(told.at(index));
}

int AccessiblePage::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    // A decorative child is not in the list, so it gives -1.
    return int(toldChildren().indexOf(static_cast<QWidget *>(child->object())));
}

} // namespace platform
