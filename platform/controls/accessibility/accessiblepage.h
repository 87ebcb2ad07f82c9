#pragma once

#include "accessiblecontrol.h"

namespace platform {

class PageBox;

// A page is a group named with its caption; it is invisible, with all it holds, while its width is 0.
// Its children are the controls on it that tell something: the decorative ones are left out.
class AccessiblePage : public AccessibleControl
{
public:
    explicit AccessiblePage(PageBox *page);

    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QWidget *> toldChildren() const;
};

} // namespace platform
