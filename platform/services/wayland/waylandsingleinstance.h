#pragma once

#include <memory>

namespace platform {

class SingleInstance;

// One labwork per Wayland compositor (WAYLAND_DISPLAY) of the user; nothing where there is no runtime
// folder to hold the claim.
std::unique_ptr<SingleInstance> createWaylandSingleInstance();

} // namespace platform
