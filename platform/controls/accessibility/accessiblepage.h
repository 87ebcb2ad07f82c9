#pragma once

#include "accessiblecontrol.h"

namespace platform {

class PageBox;

// A page is a group named with its caption; it is invisible, with all it holds, while its width is 0.
class AccessiblePage : public AccessibleControl
{
public:
    explicit AccessiblePage(PageBox *page);

    QString text(QAccessible::Text type) const override;
};

} // namespace platform
