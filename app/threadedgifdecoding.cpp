/*
 * Has the GIF decoding run at once on another thread.
 */
#include "gifdecodinglaunch.h"

namespace app {

std::launch gifDecodingLaunch()
{
    return std::launch::async;
}

} // namespace app
