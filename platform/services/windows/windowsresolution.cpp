#include "windowsresolution.h"

#include <windows.h>

namespace platform {

QSize windowsPrimaryScreenSize()
{
    return QSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void setWindowsResolution(std::uint16_t width, std::uint16_t height)
{
    // Only the resolution is asked for, and not stored. CDS_FULLSCREEN makes the mode a temporary one,
    // which Windows gives back by itself when this process ends, however it ends (Task Manager,
    // taskkill /F, a crash), whatever became of the guardian. A desktop switch (the secure desktop of
    // Ctrl+Alt+Del or of an elevation prompt) also gives it back while the program runs.
    DEVMODEA mode{};
    static_assert(sizeof(mode) == 156, "the DEVMODEA of Windows 2000 and later, 156 bytes");
    mode.dmSize = sizeof(mode);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
}

} // namespace platform
