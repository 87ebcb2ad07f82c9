#pragma once

#include <QLoggingCategory>

namespace platform {

// Says which clock paces the animations (QT_LOGGING_RULES="labwork.frameclock.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcFrameClock)

} // namespace platform
