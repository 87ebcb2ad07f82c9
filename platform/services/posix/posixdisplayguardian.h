#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class DisplayGuardian;
class DisplayMode;

// The guardian as a process of its own: this same program started again, learning of the program's
// end through a pipe that the kernel closes however the program ends.
std::unique_ptr<DisplayGuardian> createPosixDisplayGuardian();
// Where this process was started to be that guardian, waits for the program's end and gives the
// display that `openDisplay` then opens its size back; nothing otherwise.
std::optional<int> servePosixDisplayGuardian(const std::function<std::unique_ptr<DisplayMode>()> &openDisplay);

} // namespace platform
