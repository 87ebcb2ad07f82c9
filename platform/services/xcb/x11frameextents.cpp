#include "x11services.h"

#include "frameextents.h"

// Qt's headers before Xlib's, whose macros (Bool, Status) clash with Qt's names.
#include <QWindow>

#include "x11util.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <vector>

#include <poll.h>

namespace platform {

namespace {

// A window manager answers at once; one that has gone away without taking its properties with it
// never does, and the window is then fitted once its frame is there.
constexpr std::chrono::milliseconds answerTimeout{200};

// The CARDINAL or ATOM list of a property, empty when there is none.
std::vector<unsigned long> longs(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data) {
        // Xlib hands 32-bit items over as longs.
        if (actualType == type && format == 32) {
            const auto *items = reinterpret_cast<const unsigned long *>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

// The window manager's frame extents, asked for with _NET_REQUEST_FRAME_EXTENTS (EWMH): the client asks
// the window manager, by a message to the root window, to set _NET_FRAME_EXTENTS on a window not yet
// mapped, as it would frame it. Qt's own connection is not used: this opens one of its own for the asking.
class X11FrameExtents : public FrameExtents
{
public:
    std::optional<QMargins> beforeFirstShow(QWindow &window) override
    {
        const x11::DisplayConnection connection(XOpenDisplay(nullptr));
        Display *display = connection.get();
        if (!display)
            return std::nullopt;
        const Window root = DefaultRootWindow(display);
        const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
        const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
        const Atom supporting = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        if (longs(display, root, supporting, XA_WINDOW).empty())
            return std::nullopt;
        bool supported = false;
        for (unsigned long atom :
             longs(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM))
            supported = supported || atom == request;
        if (!supported)
            return std::nullopt;

        const auto client = Window(window.winId());
        XSelectInput(display, client, PropertyChangeMask);
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = client;
        message.xclient.message_type = request;
        message.xclient.format = 32;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
        XFlush(display);
        if (!waitForProperty(display, client, extents))
            return std::nullopt;
        const std::vector<unsigned long> sides = longs(display, client, extents, XA_CARDINAL);
        if (sides.size() != 4)
            return std::nullopt;
        // left, right, top, bottom
        return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }

private:
    static bool waitForProperty(Display *display, Window client, Atom property)
    {
        const auto deadline = std::chrono::steady_clock::now() + answerTimeout;
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == PropertyNotify && event.xproperty.window == client &&
                    event.xproperty.atom == property && event.xproperty.state == PropertyNewValue)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            if (poll(&connection, 1, int(left.count()) + 1) < 0)
                return false;
        }
    }
};

} // namespace

std::unique_ptr<FrameExtents> createX11FrameExtents()
{
    return std::make_unique<X11FrameExtents>();
}

} // namespace platform
