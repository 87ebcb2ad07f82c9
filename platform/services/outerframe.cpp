#include "outerframe.h"

#include "devicegeometry.h"
#include "windowfit.h"

#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace platform {

bool placeOuterFrameByQtMargins(QWidget &window, QPoint position, QSize size)
{
    QWindow *handle = window.windowHandle();
    if (!handle)
        return false;
    // Zero until a window manager has framed the window; with none they stay zero.
    const QMargins frame = handle->frameMargins();
    if (frame.isNull())
        return false;
    // The window manager draws its frame in device pixels, which Qt rounds into layout pixels on a
    // scaled window: the client is sized in device pixels, so that frame and client together never
    // cover more of the screen than the outer size scaled, rounded down.
    const double scale = QHighDpiScaling::factor(handle);
    const QMargins device = windowDeviceFrame(*handle);
    const QSize outer = shownSize(size, scale);
    const QSize client(outer.width() - device.left() - device.right(),
                       outer.height() - device.top() - device.bottom());
    window.setFixedSize(scale == 1.0 ? client : layoutSizeFilling(client, scale));
    handle->setFramePosition(position);
    return true;
}

} // namespace platform
