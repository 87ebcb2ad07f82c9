/*
 * Puts off the work beside start-up until its result is asked for.
 */
#include "besidestartup.h"

namespace app {

std::launch besideStartUp()
{
    return std::launch::deferred;
}

} // namespace app
