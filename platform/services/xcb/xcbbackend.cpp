#include "systemservices.h"

#include "displayguardian.h"
#include "displaymode.h"
#include "frameclock.h"
#include "frameextents.h"
#include "posix/posixdisplayguardian.h"
#include "posix/waylandsingleinstance.h"
#include "wayland/waylandframeclock.h"
#include "singleinstance.h"
#include "windowloss.h"
#include "x11services.h"

namespace platform {

namespace {

// On X11 the guardian is the POSIX one, and gives back the size of the X display it then opens.
class XcbServices : public SystemServices
{
protected:
    std::unique_ptr<DisplayMode> makeDisplayMode() override { return createX11DisplayMode(); }
    std::unique_ptr<DisplayGuardian> makeDisplayGuardian() override { return createPosixDisplayGuardian(); }
    std::unique_ptr<FrameExtents> makeFrameExtents() override { return createX11FrameExtents(); }
    std::unique_ptr<SingleInstance> makeSingleInstance() override { return createX11SingleInstance(); }
    std::unique_ptr<WindowLoss> makeWindowLoss(QWidget &window) override { return createX11WindowLoss(window); }
    std::unique_ptr<FrameClock> makeDisplayClock(QWidget &window) override { return createPresentFrameClock(window); }
};

// A Wayland session without X: Qt's own services but for the claim, one per compositor, and the
// compositor's frames.
class WaylandServices : public SystemServices
{
protected:
    std::unique_ptr<SingleInstance> makeSingleInstance() override { return createWaylandSingleInstance(); }
    std::unique_ptr<FrameClock> makeDisplayClock(QWidget &window) override { return createWaylandFrameClock(window); }
};

} // namespace

std::unique_ptr<SystemServices> nativeServices(const QString &platformName)
{
    if (platformName == QLatin1String("xcb"))
        return std::make_unique<XcbServices>();
    if (platformName == QLatin1String("wayland"))
        return std::make_unique<WaylandServices>();
    return nullptr;
}

std::optional<int> DisplayGuardian::serveIfAsked()
{
    return servePosixDisplayGuardian([] { return createX11DisplayMode(); });
}

} // namespace platform
