#pragma once

#include <memory>
#include <optional>

namespace platform {

class DisplayGuardian;
class DisplayMode;

std::unique_ptr<DisplayMode> createWindowsDisplayMode();
// The guardian is this same program started again, waiting on the program's process handle.
std::unique_ptr<DisplayGuardian> createWindowsDisplayGuardian();
// Where this process was started to be that guardian, does that to the program's end; nothing otherwise.
std::optional<int> serveWindowsDisplayGuardian();

} // namespace platform
