#include "sessionend.h"

#include "nativeeventresult.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace platform {

// Sees the messages of every window of the program before Qt does. WM_ENDSESSION comes to each of the
// program's top-level windows; the first one with the session really ending tells.
struct SessionEnd::Watch : QAbstractNativeEventFilter
{
    explicit Watch(SessionEnd &owner) : owner(owner) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, NativeEventResult *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_ENDSESSION && msg->wParam && !told) {
            told = true;
            emit owner.ending();
        }
        return false;
    }

    SessionEnd &owner;
    bool told = false;
};

SessionEnd::SessionEnd(QObject *parent) : QObject(parent), watch_(std::make_unique<Watch>(*this))
{
    QCoreApplication::instance()->installNativeEventFilter(watch_.get());
}

SessionEnd::~SessionEnd()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(watch_.get());
}

} // namespace platform
