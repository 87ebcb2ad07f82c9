#include "systemservices.h"

#include "displayguardian.h"
#include "displaymode.h"
#include "windowsservices.h"

namespace platform {

namespace {

// Windows has no frame extents to ask beforehand, no second start to keep out and no window taken
// from outside: those stay as Qt has them.
class WindowsServices : public SystemServices
{
protected:
    std::unique_ptr<DisplayMode> makeDisplayMode() override { return createWindowsDisplayMode(); }
    std::unique_ptr<DisplayGuardian> makeDisplayGuardian() override { return createWindowsDisplayGuardian(); }
};

} // namespace

std::unique_ptr<SystemServices> nativeServices(const QString &platformName)
{
    if (platformName == QLatin1String("windows"))
        return std::make_unique<WindowsServices>();
    return nullptr;
}

std::optional<int> DisplayGuardian::serveIfAsked()
{
    return serveWindowsDisplayGuardian();
}

} // namespace platform
