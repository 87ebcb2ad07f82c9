#pragma once

#include <QIcon>

namespace assets {

// The icon the window stands for the program with on a taskbar and in a task switcher: the 16-colour
// 32 × 32 picture that the Windows build carries as MAINICON, and the desktop entry's own drawing at
// the other sizes of the hicolor theme up to 64 px, so that a desktop asking for 16 or 48 px gets a
// drawing of that size rather than the 32 px one scaled. The window decodes every size it holds into
// its X11 icon property at start-up; the larger ones (another third of a MiB) a desktop takes from the
// installed theme, by the desktop entry's name.
QIcon applicationIcon();

} // namespace assets
