#include "x11services.h"

#include "displayguardian.h"
#include "displaymode.h"
#include "frameclock.h"
#include "frameextents.h"
#include "posix/posixdisplayguardian.h"
#include "singleinstance.h"
#include "systemservices.h"
#include "windowloss.h"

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

} // namespace

std::unique_ptr<SystemServices> createXcbServices()
{
    return std::make_unique<XcbServices>();
}

} // namespace platform
