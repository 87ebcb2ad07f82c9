#pragma once

#include <memory>

class QWidget;

namespace platform {

class DisplayMode;
class FrameClock;
class FrameExtents;
class SingleInstance;
class SystemServices;
class WindowLoss;

// How the X display's size is changed: through the primary output's CRTC where the server offers
// outputs (RandR 1.2 and later), else through the screen-wide sizes of RandR 1.0; or through those
// sizes alone, as on a server that offers RandR 1.0 only.
enum class X11ModeSetting { AsTheServerOffers, ScreenSizesOnly };

// Each opens a connection of its own to the X display that DISPLAY names; nothing where there is none.
std::unique_ptr<DisplayMode> createX11DisplayMode(X11ModeSetting setting = X11ModeSetting::AsTheServerOffers);
std::unique_ptr<SingleInstance> createX11SingleInstance();
// Asks an EWMH window manager.
std::unique_ptr<FrameExtents> createX11FrameExtents();
// The frames of the window's CRTC through the Present extension; nothing where the server has none.
std::unique_ptr<FrameClock> createPresentFrameClock(QWidget &window);
// Watches the window through Qt's own connection, which `window` must have (shown on xcb).
std::unique_ptr<WindowLoss> createX11WindowLoss(QWidget &window);

// The services of an X11 session, each through the X display that DISPLAY names.
std::unique_ptr<SystemServices> createXcbServices();

} // namespace platform
