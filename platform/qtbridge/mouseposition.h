#pragma once

#include <QMouseEvent>
#include <QPointF>

namespace platform {

// Where a mouse event happened, in the receiving widget's coordinates: Qt 6 calls it position(), Qt 5
// localPos(), which Qt 6 deprecates.
inline QPointF mousePosition(const QMouseEvent &event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event.position();
#else
    return event.localPos();
#endif
}

} // namespace platform
