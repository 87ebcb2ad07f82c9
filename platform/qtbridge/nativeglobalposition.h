#pragma once

#include <QPoint>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace platform {

// A place on the desktop in the system's own (device) pixels, for a window of Qt's at its scale. Qt 6
// names this toNativeGlobalPosition; Qt 5's toNativePixels does the same for a point, scaling it about
// the origin of the window's screen.
inline QPoint nativeGlobalPosition(const QPoint &position, const QWindow *window)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QHighDpi::toNativeGlobalPosition(position, window);
#else
    return QHighDpi::toNativePixels(position, window);
#endif
}

} // namespace platform
