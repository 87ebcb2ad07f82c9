#include "displayguardian.h"

#include "displaymode.h"
#include "posix/posixdisplayguardian.h"
#include "x11services.h"

namespace platform {

// The guardian process on Linux is the POSIX one; what it gives back is the mode of the X display,
// which it opens itself.
std::optional<int> DisplayGuardian::serveIfAsked()
{
    return servePosixDisplayGuardian([] { return createX11DisplayMode(); });
}

} // namespace platform
