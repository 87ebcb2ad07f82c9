#pragma once

#include <QAccessible>

#include <optional>

class QString;
class QWidget;

namespace platform {

// What our controls tell a screen reader when they change, through Qt's accessibility events and,
// where Qt's bridge to the system's screen reader tells less than the reader needs, through the
// system's own protocol instead (systemscreenreader.h).

// `control` came into sight or went out of it: its page was shown or hidden by its width, while its
// visibility flag stayed on.
void tellShown(QWidget *control, bool shown);

// `page` is the page now shown: its window's list of children is told again, so that a screen
// reader looks at it anew.
void tellPageArrived(QWidget *page);

// Gives `control` a new accessible name or description and tells the screen reader its text, once:
// a focused control's new name or description is what a screen reader speaks at once. An unchanged
// one is not told again (the result is then false). They are kept apart from the widget's own
// accessible name and description, whose every change Qt tells in its own way.
bool setSpokenName(QWidget *control, const QString &name);
bool setSpokenDescription(QWidget *control, const QString &description);
// The name (QAccessible::Name) or description given so, if one was; our accessible interfaces
// answer with it.
std::optional<QString> spokenText(const QWidget *control, QAccessible::Text type);

// A control that only decorates (a frame round a text, a meter's base or the cap over its needle)
// tells a screen reader nothing: it is left out of its page's accessible children, and its coming
// and going is not told, so that no reader speaks it as a line of its own.
void setDecorative(QWidget *control);
bool isDecorative(const QWidget *control);

} // namespace platform
