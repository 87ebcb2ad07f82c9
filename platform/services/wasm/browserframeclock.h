#pragma once

#include "frameclock.h"

#include <memory>

namespace platform {

// The browser's own frames as the message pump's clock: a wait gives control back to the browser until
// its next animation frame (Asyncify), so each position of an animation is shown for one frame of the
// browser, at whatever rate the browser draws.
std::unique_ptr<FrameClock> makeBrowserFrameClock();

} // namespace platform
