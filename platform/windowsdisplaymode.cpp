/*
 * Reads the screen's measures and sets its resolution through Win32. Nothing is cached, so each
 * query gives the present state. On other systems the factory returns null.
 */
#include "displaymode.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

#ifdef Q_OS_WIN
namespace {

class WindowsDisplayMode : public DisplayMode
{
public:
    QSize primaryScreenSize() const override
    {
        return QSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    QRect desktopGeometry() const override
    {
        // This rectangle spans all monitors; its origin is negative where one stands left of or
        // above the primary.
        return QRect(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    }
    void setResolution(std::uint16_t width, std::uint16_t height) override
    {
        // Only the resolution is asked for; the change is neither stored nor a full-screen mode.
        DEVMODEA mode{};
        static_assert(sizeof(mode) == 156, "the DEVMODEA of Windows 2000 and later, 156 bytes");
        mode.dmSize = sizeof(mode);
        // Windows heeds only the members flagged here; a member filled in without its flag has no
        // effect.
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.dmPelsWidth = width;
        mode.dmPelsHeight = height;
        // The result is dropped, so a caller learns whether the change took by reading
        // primaryScreenSize() afterwards.
        ChangeDisplaySettingsA(&mode, 0);
    }
};

} // namespace

std::unique_ptr<DisplayMode> createWindowsDisplayMode()
{
    return std::make_unique<WindowsDisplayMode>();
}
#else
std::unique_ptr<DisplayMode> createWindowsDisplayMode()
{
    return nullptr;
}
#endif

} // namespace platform
