/*
 * Has the work beside start-up run at once on another thread.
 */
#include "besidestartup.h"

namespace app {

std::launch besideStartUp()
{
    return std::launch::async;
}

} // namespace app
