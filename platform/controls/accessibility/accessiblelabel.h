#pragma once

#include "accessiblecontrol.h"

namespace platform {

class Label;

// A label is static text named with its whole text, as written (line breaks are only the page's).
class AccessibleLabel : public AccessibleControl
{
public:
    explicit AccessibleLabel(Label *label);

    QString text(QAccessible::Text type) const override;
};

} // namespace platform
