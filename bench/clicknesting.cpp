/*
 * Admits and counts a click, or signals its drop at maxNestedClicks.
 */
#include "bench.h"

namespace bench {

bool Bench::enterClick()
{
    if (nestedClicks_ >= maxNestedClicks) {
        emit clickDropped();
        return false;
    }
    ++nestedClicks_;
    return true;
}

} // namespace bench
