/*
 * Chooses the backend for the platform and hands out its services. Each public method asks its
 * virtual make counterpart, which a backend may override, and all but one put a default object in
 * place of a null result. The display clock is the exception: its null reaches the caller, who has
 * to check for it.
 */
#include "systemservices.h"

#include "displayguardian.h"
#include "displaymode.h"
#include "frameclock.h"
#include "frameextents.h"
#include "singleinstance.h"
#include "windowloss.h"

namespace platform {

std::unique_ptr<SystemServices> SystemServices::forPlatform(const QString &platformName)
{
    if (std::unique_ptr<SystemServices> native = nativeServices(platformName))
        return native;
    // The base class serves as it is: its make methods all return null, so callers get the
    // defaults.
    return std::make_unique<SystemServices>();
}

std::unique_ptr<DisplayMode> SystemServices::displayMode()
{
    // Asked anew at each call, since nothing is kept here; the caller owns the result.
    if (std::unique_ptr<DisplayMode> mode = makeDisplayMode())
        return mode;
    return std::make_unique<UnchangeableDisplayMode>();
}

std::unique_ptr<DisplayGuardian> SystemServices::displayGuardian()
{
    if (std::unique_ptr<DisplayGuardian> guardian = makeDisplayGuardian())
        return guardian;
    return std::make_unique<NoDisplayGuardian>();
}

std::unique_ptr<FrameExtents> SystemServices::frameExtents()
{
    if (std::unique_ptr<FrameExtents> extents = makeFrameExtents())
        return extents;
    return std::make_unique<UnknownFrameExtents>();
}

std::unique_ptr<SingleInstance> SystemServices::singleInstance()
{
    if (std::unique_ptr<SingleInstance> instance = makeSingleInstance())
        return instance;
    return std::make_unique<UnsharedSingleInstance>();
}

std::unique_ptr<WindowLoss> SystemServices::windowLoss(QWidget &window)
{
    if (std::unique_ptr<WindowLoss> loss = makeWindowLoss(window))
        return loss;
    // The base class itself is the fallback here, so it must stay constructible without a window.
    return std::make_unique<WindowLoss>();
}

std::unique_ptr<FrameClock> SystemServices::displayClock(QWidget &window)
{
    return makeDisplayClock(window);
}

std::unique_ptr<DisplayMode> SystemServices::makeDisplayMode()
{
    return nullptr;
}

std::unique_ptr<DisplayGuardian> SystemServices::makeDisplayGuardian()
{
    return nullptr;
}

std::unique_ptr<FrameExtents> SystemServices::makeFrameExtents()
{
    return nullptr;
}

std::unique_ptr<SingleInstance> SystemServices::makeSingleInstance()
{
    return nullptr;
}

std::unique_ptr<WindowLoss> SystemServices::makeWindowLoss(QWidget &)
{
    return nullptr;
}

std::unique_ptr<FrameClock> SystemServices::makeDisplayClock(QWidget &)
{
    return nullptr;
}

} // namespace platform
