#include "systemservices.h"

#include "displayguardian.h"
#include "displaymode.h"
#include "frameclock.h"
#include "singleinstance.h"
#include "windowsservices.h"

namespace platform {

namespace {

// Windows has no frame extents to ask beforehand and no window taken from outside: those stay as Qt has
// them.
class WindowsServices : public SystemServices
{
protected:
    std::unique_ptr<DisplayMode> makeDisplayMode() override { return createWindowsDisplayMode(); }
    std::unique_ptr<DisplayGuardian> makeDisplayGuardian() override { return createWindowsDisplayGuardian(); }
    std::unique_ptr<SingleInstance> makeSingleInstance() override { return createWindowsSingleInstance(); }
    std::unique_ptr<FrameClock> makeDisplayClock(QWidget &) override { return createWindowsFrameClock(); }
};

} // namespace

std::unique_ptr<SystemServices> nativeServices(const QString &platformName)
{
    if (platformName == QLatin1String("windows"))
        return std::make_unique<WindowsServices>();
    return nullptr;
}

// The Windows guardian is a program of its own, labwork-guard.exe: labwork.exe is never one.
std::optional<int> DisplayGuardian::serveIfAsked()
{
    return std::nullopt;
}

} // namespace platform
