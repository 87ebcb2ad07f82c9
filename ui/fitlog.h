#pragma once

#include <QLoggingCategory>

namespace ui {

// Says which monitor and scale the window was fitted to, and which of Qt's monitor and window changes
// came when, since the window manager and RandR may still be settling the layout as the program
// starts (QT_LOGGING_RULES="labwork.fit.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcFit)

} // namespace ui
