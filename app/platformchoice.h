#pragma once

#include <QString>

namespace app {

// The Qt platform labwork opens, from the environment as a desktop session sets it. A session that has
// both an X display and a Wayland display (GNOME's, KDE's) gets X11, through Xwayland: only there do one
// window per display, staying on top, a frame with the close box only and the switch of the display
// mode hold, none of which a Wayland client can have. A session with a Wayland display only gets
// Wayland. QT_QPA_PLATFORM, set by the user, always wins. Empty where Qt's own default stands (no
// display at all, or a system whose Qt does not open X displays by default).
QString chooseQtPlatform(const QString &requested, const QString &x11Display, const QString &waylandDisplay,
                         bool x11IsDefault);

// The same from this process's environment (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY).
QString chooseQtPlatform();

} // namespace app
