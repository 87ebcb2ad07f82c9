#pragma once

#include <QMargins>
#include <QRect>

class QScreen;
class QWindow;

namespace platform {

// Places and sizes in device pixels, as the window system has them, whatever scale Qt shows a monitor
// at (windowfit.h): Qt's own geometry of a scaled monitor, and of the windows on it, is in layout
// pixels, and it is still the old monitor's scale that Qt reckons a window's place by in the moment it
// moves onto another monitor.

// The monitor's place and size, and its work area (without the desktop's panels).
QRect monitorDeviceGeometry(const QScreen &monitor);
QRect monitorDeviceWorkArea(const QScreen &monitor);

// The top-level window's client area in the desktop's device pixels, and the window manager's frame
// around it; empty while the window has not been shown.
QRect windowDeviceGeometry(const QWindow &window);
QMargins windowDeviceFrame(const QWindow &window);

} // namespace platform
