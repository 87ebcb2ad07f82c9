/*
 * Amends the answers of Qt's widget accessibility, with helpers deciding from the widget what to
 * replace or adjust.
 */
#include "accessiblecontrol.h"

#include "pagebox.h"
#include "screenreaderevents.h"
#include "systemscreenreader.h"

#include <QWidget>

namespace platform {

AccessibleControl::AccessibleControl(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QString AccessibleControl::text(QAccessible::Text type) const
{
    // Tests presence, not content: an empty spoken text still replaces Qt's own.
    if (const std::optional<QString> spoken = spokenText(widget(), type))
        return *spoken;
    return QAccessibleWidget::text(type);
}

QAccessible::State AccessibleControl::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The flag is only added, so what Qt already calls invisible stays so; the button's and
    // image's doAction refuse presses by it.
    if (clippedAway(widget()))
        state.invisible = true;
    return state;
}

QRect AccessibleControl::rect() const
{
    return systemscreenreader::shownRect(*widget(), QAccessibleWidget::rect());
}

AccessibleWindow::AccessibleWindow(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

QRect AccessibleWindow::rect() const
{
    return systemscreenreader::shownRect(*widget(), QAccessibleWidget::rect());
}

} // namespace platform
