#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace platform {

// Makes Qt's accessibility ask us first about our own controls: images, labels, pages, rectangles
// and buttons, and the program's plain top-level window. Calling it again changes nothing.
void installAccessibleControls();

// The factory itself: the interface for `object` when its class, named `className`, is one of ours.
QAccessibleInterface *accessibleControl(const QString &className, QObject *object);

} // namespace platform
