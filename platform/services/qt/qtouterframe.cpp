#include "outerframe.h"

namespace platform {

bool placeOuterFrame(QWidget &window, QPoint position, QSize size)
{
    return placeOuterFrameByQtMargins(window, position, size);
}

} // namespace platform
