#pragma once

#include "systemcolors.h"

#include <QColor>

namespace ui {

// The window's own background, white whatever the desktop's colours.
inline const QColor windowColor(0xff, 0xff, 0xff);
// The face of the buttons, as a standard Windows desktop paints it, kept whatever the desktop's
// colours, as the page under them is.
inline const QColor buttonFaceColor(0xf0, 0xf0, 0xf0);

// `text` where it reads on `background` at 4.5:1 or more (WCAG's contrast for text), `standard`
// otherwise. A high-contrast theme gives white or yellow text for a black window, which on our white
// one would vanish.
QColor readableOn(const QColor &text, const QColor &background, const QColor &standard);

// The desktop's role colours that our layout tables (mainformlayout.h, *pagelayout.h) name, as the
// desktop gives them when asked, as long as they read on the white window; otherwise those of a
// standard Windows desktop.
inline QColor windowTextColor()
{
    return readableOn(platform::systemColor(platform::SystemColor::WindowText), windowColor, QColor(0, 0, 0));
}
inline QColor windowFrameColor()
{
    return readableOn(platform::systemColor(platform::SystemColor::WindowFrame), windowColor,
                      QColor(0x64, 0x64, 0x64));
}
inline QColor menuTextColor()
{
    return readableOn(platform::systemColor(platform::SystemColor::MenuText), windowColor, QColor(0, 0, 0));
}

} // namespace ui
