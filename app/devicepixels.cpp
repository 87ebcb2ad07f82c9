#include "devicepixels.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace app {

void keepDevicePixels()
{
    // Turns off the scale factor Qt would take from the screen's logical DPI (Xft.dpi on X11).
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Each of these would turn scaling on again by itself.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_USE_PHYSICAL_DPI");
    // The fonts have pixel sizes; this keeps whatever else Qt sizes by DPI (the style's metrics, any
    // point size) at the 96 DPI the layout was made for.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

} // namespace app
