/*
 * Allows giving back only a real, different size while the set one stands.
 */
#include "displayguardian.h"

namespace platform {

bool shouldGiveBack(QSize saved, QSize set, QSize now)
{
    return now == set && set != saved && saved.isValid() && !saved.isEmpty();
}

} // namespace platform
