/*
 * Passes a control's changes on to Qt's accessibility events and to the system's own functions.
 * Spoken texts and the decorative mark are kept as dynamic properties on the widget, so they last
 * as long as it does and need no table here. Both text setters share setSpokenText(), which
 * compares, stores and then tells.
 */
#include "screenreaderevents.h"

#include "systemscreenreader.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace platform {
namespace {

const char *propertyFor(QAccessible::Text type)
{
    switch (type) {
    case QAccessible::Name:
        return "labworkSpokenName";
    case QAccessible::Description:
        return "labworkSpokenDescription";
    default:
        return nullptr;
    }
}

bool setSpokenText(QWidget *control, QAccessible::Text type, const QString &text)
{
    const QString own = type == QAccessible::Name ? control->accessibleName() : control->accessibleDescription();
    // Until a text has been given, the widget's own one is compared: giving "Start" to a control
    // whose accessible name is "Start" stores nothing and returns false.
    if (spokenText(control, type).value_or(own) == text)
        return false;
    // Stored before it is told, because whoever is told may ask for the text at once through
    // spokenText().
    control->setProperty(propertyFor(type), text);
    if (type == QAccessible::Name)
        systemscreenreader::tellName(control);
    else
        systemscreenreader::tellDescription(control);
    return true;
}

} // namespace

void tellShown(QWidget *control, bool shown)
{
    if (isDecorative(control))
        return;
    QAccessibleEvent event(control, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
    systemscreenreader::tellVisible(control, shown);
}

void tellPageArrived(QWidget *page)
{
    systemscreenreader::tellChildArrived(page);
}

bool setSpokenName(QWidget *control, const QString &name)
{
    return setSpokenText(control, QAccessible::Name, name);
}

bool setSpokenDescription(QWidget *control, const QString &description)
{
    return setSpokenText(control, QAccessible::Description, description);
}

void setDecorative(QWidget *control)
{
    control->setProperty("labworkDecorative", true);
}

bool isDecorative(const QWidget *control)
{
    return control->property("labworkDecorative").toBool();
}

std::optional<QString> spokenText(const QWidget *control, QAccessible::Text type)
{
    const char *property = propertyFor(type);
    if (!property)
        return std::nullopt;
    const QVariant value = control->property(property);
    // A property never set is invalid, while an empty text that was given is valid and comes back
    // as an empty string.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

} // namespace platform
