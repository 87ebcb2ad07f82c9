/*
 * Defines the frame clock's log category, which shows warnings and above by default.
 */
#include "frameclocklog.h"

namespace platform {

Q_LOGGING_CATEGORY(lcFrameClock, "labwork.frameclock", QtWarningMsg)

} // namespace platform
