/*
 * Puts Wayland versions of two factories in place of those of SystemServices; the rest stay with
 * the base class.
 */
#include "waylandservices.h"

#include "frameclock.h"
#include "singleinstance.h"
#include "systemservices.h"
#include "waylandframeclock.h"
#include "waylandsingleinstance.h"

namespace platform {

namespace {

class WaylandServices : public SystemServices
{
protected:
    // Null when XDG_RUNTIME_DIR is unset or names no existing folder.
    std::unique_ptr<SingleInstance> makeSingleInstance() override { return createWaylandSingleInstance(); }
    // Null when Qt gives no Wayland display for the window.
    std::unique_ptr<FrameClock> makeDisplayClock(QWidget &window) override { return createWaylandFrameClock(window); }
};

} // namespace

std::unique_ptr<SystemServices> createWaylandServices()
{
    return std::make_unique<WaylandServices>();
}

} // namespace platform
