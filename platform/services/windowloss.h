#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace platform {

// Watches for the program's window being taken from it from outside. On X11 any client may destroy
// or unmap any window, and a client's connection to the display can be closed under it (xkill); a window
// unmapped from outside is mapped again, since the display stays switched while it is gone. Elsewhere
// nothing of the kind happens and this stays silent.
class WindowLoss : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Another client destroyed the window: the program ends as on a close.
    void destroyedFromOutside();
};

} // namespace platform
