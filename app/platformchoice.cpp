/*
 * Picks the Qt platform name by a fixed precedence; the overload without arguments feeds the other
 * from the environment.
 */
#include "platformchoice.h"

#include "displaymode.h"

namespace app {

QString chooseQtPlatform(const QString &requested, const QString &x11Display, const QString &waylandDisplay,
                         bool x11IsDefault)
{
    if (!requested.isEmpty() || !x11IsDefault)
        return requested;
    // With DISPLAY ":0" and WAYLAND_DISPLAY "wayland-0" both set, this returns "xcb" without
    // looking at the second.
    if (!x11Display.isEmpty())
        return QStringLiteral("xcb");
    if (!waylandDisplay.isEmpty())
        return QStringLiteral("wayland");
    return QString();
}

QString chooseQtPlatform()
{
    return chooseQtPlatform(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                            qEnvironmentVariable("WAYLAND_DISPLAY"), platform::x11IsDefaultPlatform());
}

} // namespace app
