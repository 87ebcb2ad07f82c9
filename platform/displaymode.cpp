/*
 * Picks the display service by platform name and answers size questions from Qt's primary screen
 * where the mode cannot be changed.
 */
#include "displaymode.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QSize UnchangeableDisplayMode::primaryScreenSize() const
{
    // Without a primary screen the size is invalid, not a guess.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QRect UnchangeableDisplayMode::desktopGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

std::unique_ptr<DisplayMode> DisplayMode::forPlatform(const QString &platformName)
{
    std::unique_ptr<DisplayMode> mode;
    if (platformName == QLatin1String("xcb"))
        mode = createX11DisplayMode();
    else if (platformName == QLatin1String("windows"))
        mode = createWindowsDisplayMode();
    // The create functions may give null; callers of this one never get it.
    if (!mode)
        mode = std::make_unique<UnchangeableDisplayMode>();
    return mode;
}

} // namespace platform
