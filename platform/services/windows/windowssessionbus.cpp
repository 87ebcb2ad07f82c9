#include "sessionbus.h"

namespace platform {

// The Windows build of Qt has no D-Bus to start.
void neverStartASessionBus() {}

} // namespace platform
