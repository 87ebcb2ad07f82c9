#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace platform {

// Watches for the program's window being taken from it from outside. On X11 any client may destroy
// any window, and a client's connection to the display can be closed under it (xkill); elsewhere
// nothing of the kind happens and this stays silent.
class WindowLoss : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Watches `window`, which must be shown, for as long as this lives.
    static std::unique_ptr<WindowLoss> forPlatform(const QString &platformName, QWidget &window);

signals:
    // Another client destroyed the window: the program ends as on a close.
    void destroyedFromOutside();
};

std::unique_ptr<WindowLoss> createX11WindowLoss(QWidget &window);

} // namespace platform
