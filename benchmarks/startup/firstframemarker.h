#pragma once

namespace startup {

// The one line the measured programs print on stdout, when their first frame is shown.
inline constexpr const char *firstFrameMarker = "first-frame";

} // namespace startup
