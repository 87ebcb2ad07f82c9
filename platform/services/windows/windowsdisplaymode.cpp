#include "windowsservices.h"

#include "displaymode.h"

#include <windows.h>

namespace platform {

namespace {

class WindowsDisplayMode : public DisplayMode
{
public:
    QSize primaryScreenSize() const override
    {
        return QSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    // Windows keeps the primary monitor's top-left corner at the desktop's origin.
    QRect primaryMonitorGeometry() const override
    {
        return QRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    void setResolution(std::uint16_t width, std::uint16_t height) override
    {
        // Only the resolution is asked for; the change is neither stored nor a full-screen mode.
        DEVMODEA mode{};
        static_assert(sizeof(mode) == 156, "the DEVMODEA of Windows 2000 and later, 156 bytes");
        mode.dmSize = sizeof(mode);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.dmPelsWidth = width;
        mode.dmPelsHeight = height;
        ChangeDisplaySettingsA(&mode, 0);
    }
};

} // namespace

std::unique_ptr<DisplayMode> createWindowsDisplayMode()
{
    return std::make_unique<WindowsDisplayMode>();
}

} // namespace platform
