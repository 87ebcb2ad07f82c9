#pragma once

class QScreen;

namespace platform {

// Every window on `screen` is shown at `scale` device pixels per layout pixel from now on; set before
// the window is first shown, so that it is mapped once, already scaled. A scale of 1 puts it back. The scale itself is reckoned
// in windowfit.h.
void scaleScreen(QScreen &screen, double scale);

} // namespace platform
