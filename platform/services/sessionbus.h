#pragma once

namespace platform {

// Qt asks the D-Bus session bus at start where the accessibility bus is. Where the session has no bus
// (a desktop without one, a program started from a bare terminal or by cron), libdbus would start one
// itself through dbus-launch: a daemon of its own, outliving labwork, tied to the X display. labwork
// only ever joins a bus that is there; without one, Qt's D-Bus calls fail quietly and at once.
// Called before the application object exists.
void neverStartASessionBus();

} // namespace platform
