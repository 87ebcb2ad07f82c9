#include "windowsservices.h"

#include "displaymode.h"
#include "windowsresolution.h"

namespace platform {

namespace {

class WindowsDisplayMode : public DisplayMode
{
public:
    QSize primaryScreenSize() const override { return windowsPrimaryScreenSize(); }
    // Windows keeps the primary monitor's top-left corner at the desktop's origin.
    QRect primaryMonitorGeometry() const override { return QRect(QPoint(0, 0), windowsPrimaryScreenSize()); }
    void setResolution(std::uint16_t width, std::uint16_t height) override { setWindowsResolution(width, height); }
};

} // namespace

std::unique_ptr<DisplayMode> createWindowsDisplayMode()
{
    return std::make_unique<WindowsDisplayMode>();
}

} // namespace platform
