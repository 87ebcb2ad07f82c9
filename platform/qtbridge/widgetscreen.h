#pragma once

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

// Puts a top-level widget's window on a monitor. Qt 6 has QWidget::setScreen, which also holds the
// monitor for a window not made yet; Qt 5 sets it on the window itself, and a window not made yet
// opens on the primary monitor, as Qt 5 makes every new window.
inline void setWidgetScreen(QWidget &widget, QScreen *screen)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    widget.setScreen(screen);
#else
    if (QWindow *window = widget.windowHandle())
        window->setScreen(screen);
#endif
}

} // namespace platform
