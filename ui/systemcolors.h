#pragma once

#include <QColor>

namespace ui {

// The desktop's role colours that our layout tables (mainformlayout.h, *pagelayout.h) name, with the values a
// standard Windows desktop gives them (an X11 desktop has no such roles).
inline const QColor windowTextColor(0x00, 0x00, 0x00);
inline const QColor windowFrameColor(0x64, 0x64, 0x64);
inline const QColor menuTextColor(0x00, 0x00, 0x00);
inline const QColor windowColor(0xff, 0xff, 0xff);

} // namespace ui
