/*
 * Gives the X11 instance on xcb where one can be made, otherwise the unshared one, so never null.
 */
#include "singleinstance.h"

namespace platform {

std::unique_ptr<SingleInstance> SingleInstance::forPlatform(const QString &platformName)
{
    std::unique_ptr<SingleInstance> instance;
    if (platformName == QLatin1String("xcb"))
        instance = createX11SingleInstance();
    if (!instance)
        instance = std::make_unique<UnsharedSingleInstance>();
    return instance;
}

} // namespace platform
