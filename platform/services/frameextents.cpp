/*
 * Picks the frame source by platform name; a null result from the X11 one also falls back to
 * UnknownFrameExtents, so callers get an object.
 */
#include "frameextents.h"

namespace platform {

std::unique_ptr<FrameExtents> FrameExtents::forPlatform(const QString &platformName)
{
    std::unique_ptr<FrameExtents> extents;
    if (platformName == QLatin1String("xcb"))
        extents = createX11FrameExtents();
    if (!extents)
        extents = std::make_unique<UnknownFrameExtents>();
    return extents;
}

} // namespace platform
