#include "screenscale.h"

#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace platform {

void scaleScreen(QScreen &screen, double scale)
{
    // Qt has no public call that sets a screen's scale while the program runs, only its environment,
    // which is read once, when the application starts (and the program turns that off). Its own
    // per-screen factor is what QT_SCREEN_SCALE_FACTORS sets; set here it also updates the screen's
    // logical geometry at once.
    QHighDpiScaling::setScreenFactor(&screen, scale);
}

} // namespace platform
