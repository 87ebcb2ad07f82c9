#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace platform {

// Gives a shown top-level window the outer size `size`, its frame and title bar included, with the
// client area taking what the frame leaves, and puts the frame's top-left corner at `position`. False,
// changing nothing, while the frame is not known yet: a window manager frames a window some time after
// it is first shown.
bool placeOuterFrame(QWidget &window, QPoint position, QSize size);

// The same through the frame margins Qt reports: what placeOuterFrame does where the system has no
// better way.
bool placeOuterFrameByQtMargins(QWidget &window, QPoint position, QSize size);

} // namespace platform
