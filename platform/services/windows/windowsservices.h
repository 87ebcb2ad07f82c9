#pragma once

#include <memory>

namespace platform {

class DisplayGuardian;
class DisplayMode;
class FrameClock;
class SingleInstance;

std::unique_ptr<DisplayMode> createWindowsDisplayMode();
// The guardian is labwork-guard.exe from the program's folder (app/windows/), waiting on the program's
// process handle.
std::unique_ptr<DisplayGuardian> createWindowsDisplayGuardian();
std::unique_ptr<SingleInstance> createWindowsSingleInstance();
// The desktop window manager's compositions (DwmFlush); nothing where it composes nothing.
std::unique_ptr<FrameClock> createWindowsFrameClock();

} // namespace platform
