// Asks the X display that DISPLAY names for a resolution through the program's own display mode, and
// prints the size it read before asking: the display tests change the size this way where they look at
// how it is changed rather than at the window.
//
// usage: labwork-set-resolution [--screen-sizes-only] WIDTH HEIGHT
//   --screen-sizes-only  through RandR 1.0's screen-wide sizes, as on a server that offers no more

#include "displaymode.h"
#include "xcb/x11services.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    auto setting = platform::X11ModeSetting::AsTheServerOffers;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--screen-sizes-only") == 0) {
        setting = platform::X11ModeSetting::ScreenSizesOnly;
        first = 2;
    }
    if (argc != first + 2) {
        std::fprintf(stderr, "usage: labwork-set-resolution [--screen-sizes-only] WIDTH HEIGHT\n");
        return 2;
    }
    char *end = nullptr;
    const long width = std::strtol(argv[first], &end, 10);
    const bool widthRead = *end == '\0';
    const long height = std::strtol(argv[first + 1], &end, 10);
    if (!widthRead || *end != '\0' || width <= 0 || width > 65535 || height <= 0 || height > 65535) {
        std::fprintf(stderr, "labwork-set-resolution: not a size: %s %s\n", argv[first], argv[first + 1]);
        return 2;
    }
    const std::unique_ptr<platform::DisplayMode> display = platform::createX11DisplayMode(setting);
    if (!display) {
        std::fprintf(stderr, "labwork-set-resolution: cannot open the X display\n");
        return 1;
    }
    const QSize before = display->primaryScreenSize();
    std::printf("%dx%d\n", before.width(), before.height());
    display->setResolution(std::uint16_t(width), std::uint16_t(height));
    return 0;
}
