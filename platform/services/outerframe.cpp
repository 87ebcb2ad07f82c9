#include "outerframe.h"

#include <QWidget>
#include <QWindow>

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
    window.setFixedSize(size.width() - frame.left() - frame.right(),
                        size.height() - frame.top() - frame.bottom());
    handle->setFramePosition(position);
    return true;
}

} // namespace platform
