#include "x11services.h"

#include "nativeeventresult.h"
#include "windowloss.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// WM_STATE's value while a window manager keeps a window iconified (ICCCM 4.1.3.1).
constexpr std::uint32_t iconicState = 3;

class X11WindowLoss : public WindowLoss, public QAbstractNativeEventFilter
{
public:
    explicit X11WindowLoss(QWidget &window)
        : widget_(window), window_(xcb_window_t(window.winId())),
          connection_(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection())
    {
        // A window manager iconifies a window by unmapping it, and sets WM_STATE about then; the look
        // at the state waits for both.
        unmapCheck_.setSingleShot(true);
        unmapCheck_.setInterval(200);
        QObject::connect(&unmapCheck_, &QTimer::timeout, this, [this] { mapAgainIfUnmappedFromOutside(); });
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

    bool nativeEventFilter(const QByteArray &eventType, void *message, NativeEventResult *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const auto type = event->response_type & 0x7f;
        if (type == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window == window_)
            emit destroyedFromOutside();
        if (type == XCB_UNMAP_NOTIFY && reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window == window_)
            unmapCheck_.start();
        return false;
    }

private:
    // Any client may unmap any window. Unless the program hid the window itself (it is closing) or the
    // window manager iconified it, the pupil would be left with the display switched and nothing to
    // press: the window is mapped again, and a window manager then takes it as a new one.
    void mapAgainIfUnmappedFromOutside()
    {
        if (!widget_.isVisible() || wmState() == iconicState)
            return;
        const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(connection_, window_);
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(connection_, cookie, nullptr);
        const bool unmapped = attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED;
        std::free(attributes);
        if (!unmapped)
            return;
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }

    std::uint32_t wmState() const
    {
        const char name[] = "WM_STATE";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 1, sizeof name - 1, name), nullptr);
        if (!atom)
            return 0;
        const xcb_atom_t wmStateAtom = atom->atom;
        std::free(atom);
        if (wmStateAtom == XCB_ATOM_NONE)
            return 0;
        xcb_get_property_reply_t *property = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window_, wmStateAtom, wmStateAtom, 0, 1), nullptr);
        std::uint32_t state = 0;
        if (property && xcb_get_property_value_length(property) >= 4)
            state = *static_cast<const std::uint32_t *>(xcb_get_property_value(property));
        std::free(property);
        return state;
    }

    QWidget &widget_;
    xcb_window_t window_;
    xcb_connection_t *connection_;
    QTimer unmapCheck_;
};

} // namespace

std::unique_ptr<WindowLoss> createX11WindowLoss(QWidget &window)
{
    return std::make_unique<X11WindowLoss>(window);
}

} // namespace platform
