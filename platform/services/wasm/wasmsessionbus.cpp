#include "sessionbus.h"

namespace platform {

// The browser build of Qt has no D-Bus to start.
void neverStartASessionBus() {}

} // namespace platform
