/*
 * Reads geometry from Qt's platform handles, which hold device pixels. Without a handle, a monitor
 * falls back to QScreen's own geometry, while a window yields an empty rectangle or zero margins.
 */
#include "devicegeometry.h"

#include <QScreen>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

namespace platform {

QRect monitorDeviceGeometry(const QScreen &monitor)
{
    return monitor.handle() ? monitor.handle()->geometry() : monitor.geometry();
}

QRect monitorDeviceWorkArea(const QScreen &monitor)
{
    return monitor.handle() ? monitor.handle()->availableGeometry() : monitor.availableGeometry();
}

QRect windowDeviceGeometry(const QWindow &window)
{
    return window.handle() ? window.handle()->geometry() : QRect();
}

QMargins windowDeviceFrame(const QWindow &window)
{
    return window.handle() ? window.handle()->frameMargins() : QMargins();
}

} // namespace platform
