#include "displaymode.h"

namespace platform {

// A build without X11 neither opens an X display by default nor knows one it could not open.
std::optional<QString> unreachableX11Display()
{
    return std::nullopt;
}

bool x11IsDefaultPlatform()
{
    return false;
}

} // namespace platform
