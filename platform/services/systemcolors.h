#pragma once

#include <QColor>

namespace platform {

// The desktop's colours for the roles that our layout tables name (window text, window frame, menu text).
enum class SystemColor {
    WindowText,
    WindowFrame,
    MenuText,
};

// The colour the desktop gives the role now: on Windows the system's own setting, elsewhere the value a
// standard Windows desktop has (other desktops have no such roles).
QColor systemColor(SystemColor role);

} // namespace platform
