#pragma once

namespace app {

// The window is laid out in pixels used as they stand, and the display mode it switches is in device
// pixels, so the window, its pages and its pictures must stay 1:1 in device pixels whatever scaling the
// desktop asks for (Xft.dpi 120, 144 or 192, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS). Qt 6 scales by
// default and offers no call to stop it, only its environment, so this sets that environment for this
// process; called before the application object exists and before any other thread starts.
void keepDevicePixels();

} // namespace app
