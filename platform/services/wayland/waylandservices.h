#pragma once

#include <memory>

namespace platform {

class SystemServices;

// A Wayland session without X: Qt's own services but for the claim, one per compositor, and the
// compositor's frames.
std::unique_ptr<SystemServices> createWaylandServices();

} // namespace platform
