#include "displayguardian.h"

namespace platform {

bool shouldGiveBack(QSize saved, QSize set, QSize now)
{
    return now == set && set != saved && saved.isValid() && !saved.isEmpty();
}

std::unique_ptr<DisplayGuardian> DisplayGuardian::forPlatform(const QString &platformName)
{
    std::unique_ptr<DisplayGuardian> guardian;
    if (platformName == QLatin1String("xcb"))
        guardian = createX11DisplayGuardian();
    else if (platformName == QLatin1String("windows"))
        guardian = createWindowsDisplayGuardian();
    if (!guardian)
        guardian = std::make_unique<NoDisplayGuardian>();
    return guardian;
}

std::optional<int> DisplayGuardian::serveIfAsked()
{
    if (std::optional<int> status = serveX11DisplayGuardian())
        return status;
    return serveWindowsDisplayGuardian();
}

} // namespace platform
