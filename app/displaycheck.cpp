#include "displaycheck.h"

#include "platform/displaymode.h"

namespace app {

std::optional<QString> displayProblem(const QString &platformName)
{
#ifdef Q_OS_LINUX
    // QT_QPA_PLATFORM may list several platforms ("xcb;wayland") and give each options ("xcb:...");
    // Qt tries the first one first. Unset, Qt on Linux uses xcb.
    const QString first =
        platformName.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
    if (!first.isEmpty() && first != QLatin1String("xcb"))
        return std::nullopt;
    const std::optional<QString> display = platform::unreachableX11Display();
    if (!display)
        return std::nullopt;
    if (display->isEmpty())
        return QStringLiteral(
            "labwork: no X display to open (DISPLAY is not set): start it from a desktop session "
            "or set DISPLAY");
    return QStringLiteral(
               "labwork: cannot open the X display \"%1\": start it from a desktop session or set DISPLAY")
        .arg(*display);
#else
    Q_UNUSED(platformName);
    return std::nullopt;
#endif
}

} // namespace app
