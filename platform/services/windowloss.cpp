/*
 * Picks the window's watcher by Qt platform name.
 */
#include "windowloss.h"

namespace platform {

std::unique_ptr<WindowLoss> WindowLoss::forPlatform(const QString &platformName, QWidget &window)
{
    std::unique_ptr<WindowLoss> loss;
    if (platformName == QLatin1String("xcb"))
        loss = createX11WindowLoss(window);
    // Also covers a null from the X11 factory: the caller always gets an object.
    if (!loss)
        loss = std::make_unique<WindowLoss>();
    return loss;
}

} // namespace platform
