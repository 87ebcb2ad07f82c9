#include "sessionbus.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

namespace platform {

void neverStartASessionBus()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // The per-user bus of a systemd session: libdbus finds it there by itself.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat status
    {
    };
    if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &status) == 0 && S_ISSOCK(status.st_mode))
        return;
    // An address of no known transport: libdbus refuses it at once, where an unset address would mean
    // "autolaunch:".
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace platform
