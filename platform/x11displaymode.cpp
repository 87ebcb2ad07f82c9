/*
 * Offers no X11 display mode: callers get null and must check.
 */
#include "displaymode.h"

namespace platform {

std::unique_ptr<DisplayMode> createX11DisplayMode()
{
    return nullptr;
}

} // namespace platform
