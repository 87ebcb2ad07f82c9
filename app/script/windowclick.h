#pragma once

#include <QPoint>

class QWidget;

namespace script {

// Left clicks as the window system delivers them: sent to the native window, whose widget window picks
// the control under the point, gives a control that takes the focus on a click the focus and keeps the
// release for the control that got the press. The script driver and the tests click this one way.
// Points are in the window's client area.

// One click; a following one never makes a double click with it.
void clickInWindow(QWidget &window, QPoint point);
// A press at one point and the release at another.
void pressAndReleaseInWindow(QWidget &window, QPoint pressAt, QPoint releaseAt);
// Two clicks at the same point within the double-click interval.
void doubleClickInWindow(QWidget &window, QPoint point);

} // namespace script
