#include "x11services.h"

#include "windowloss.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

// Qt's xcb platform, finding its connection to the display closed, warns "The X11 connection broke
// ... Did the X11 server die?" and ends the process with exit(1); no hook runs between the two. The
// server is usually still there (xkill closes one client's connection), so the warning is replaced by a
// line that says what happened; the display guardian then gives the display its size back.
std::atomic<QtMessageHandler> handlerBefore{nullptr};

void reportLostConnection()
{
    const char *name = XDisplayName(nullptr);
    if (Display *display = XOpenDisplay(nullptr)) {
        XCloseDisplay(display);
        std::fprintf(stderr,
                     "labwork: the connection to the X display \"%s\" was closed from outside (xkill or the "
                     "like); the program ends\n",
                     name);
    } else {
        std::fprintf(stderr, "labwork: the X display \"%s\" went away; the program ends\n", name);
    }
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) {
        reportLostConnection();
        return;
    }
    if (const QtMessageHandler before = handlerBefore.load())
        before(type, context, message);
}

class X11WindowLoss : public WindowLoss, public QAbstractNativeEventFilter
{
public:
    explicit X11WindowLoss(QWidget &window) : window_(xcb_window_t(window.winId()))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        handlerBefore.store(qInstallMessageHandler(messageHandler));
    }
    ~X11WindowLoss() override
    {
        qInstallMessageHandler(handlerBefore.exchange(nullptr));
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    X11WindowLoss(const X11WindowLoss &) = delete;
    X11WindowLoss &operator=(const X11WindowLoss &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window == window_)
            emit destroyedFromOutside();
        return false;
    }

private:
    xcb_window_t window_;
};

} // namespace

std::unique_ptr<WindowLoss> createX11WindowLoss(QWidget &window)
{
    return std::make_unique<X11WindowLoss>(window);
}

} // namespace platform
