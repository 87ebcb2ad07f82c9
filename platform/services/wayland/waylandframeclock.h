#pragma once

#include <memory>

class QWidget;

namespace platform {

class FrameClock;

// The compositor's frames for `window`, which must be shown on Qt's Wayland platform; nothing elsewhere.
std::unique_ptr<FrameClock> createWaylandFrameClock(QWidget &window);

} // namespace platform
