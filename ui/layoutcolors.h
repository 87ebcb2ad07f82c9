#pragma once

#include "systemcolors.h"

#include <QColor>

namespace ui {

// The desktop's role colours that our layout tables (mainformlayout.h, *pagelayout.h) name, as the
// desktop gives them when asked.
inline QColor windowTextColor()
{
    return platform::systemColor(platform::SystemColor::WindowText);
}
inline QColor windowFrameColor()
{
    return platform::systemColor(platform::SystemColor::WindowFrame);
}
inline QColor menuTextColor()
{
    return platform::systemColor(platform::SystemColor::MenuText);
}
// The window's own background, white whatever the desktop's colours.
inline const QColor windowColor(0xff, 0xff, 0xff);

} // namespace ui
