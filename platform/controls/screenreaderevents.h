#pragma once

class QString;
class QWidget;

namespace platform {

// What our controls tell a screen reader when they change, through Qt's accessibility events and,
// where Qt's bridge to the system's screen reader tells less than the reader needs, through the
// system's own protocol as well (systemscreenreader.h).

// `control` came into sight or went out of it: its page was shown or hidden by its width, while its
// visibility flag stayed on.
void tellShown(QWidget *control, bool shown);

// `page` is the page now shown: its window's list of children is told again, so that a screen
// reader looks at it anew.
void tellPageArrived(QWidget *page);

// Gives `control` a new accessible name or description and tells the screen reader its text. A
// focused control's new name or description is what a screen reader speaks at once; an unchanged one
// is not told again.
void setSpokenName(QWidget *control, const QString &name);
void setSpokenDescription(QWidget *control, const QString &description);

} // namespace platform
