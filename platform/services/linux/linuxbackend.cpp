#include "systemservices.h"

#include "wayland/waylandservices.h"
#include "xcb/x11services.h"

namespace platform {

// Linux has two native backends, chosen by the Qt platform the program runs on.
std::unique_ptr<SystemServices> nativeServices(const QString &platformName)
{
    if (platformName == QLatin1String("xcb"))
        return createXcbServices();
    if (platformName == QLatin1String("wayland"))
        return createWaylandServices();
    return nullptr;
}

} // namespace platform
