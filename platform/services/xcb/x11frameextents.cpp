#include "x11services.h"

#include "frameextents.h"

// Qt's headers before Xlib's, whose macros (Bool, Status) clash with Qt's names.
#include <QWindow>

#include "x11util.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <string>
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

    QMargins shadow(QWindow &window) override
    {
        const x11::DisplayConnection connection(XOpenDisplay(nullptr));
        Display *display = connection.get();
        if (!display)
            return QMargins();
        const x11::XErrorTrap trap(display);
        // A frame drawn by a client of its own (GTK's) names its shadow in _GTK_FRAME_EXTENTS (left,
        // right, top, bottom) on the frame window.
        const Atom gtkExtents = XInternAtom(display, "_GTK_FRAME_EXTENTS", False);
        const Window root = DefaultRootWindow(display);
        Window current = Window(window.winId());
        for (int depth = 0; depth < 8 && current != None && current != root; ++depth) {
            const std::vector<unsigned long> sides = longs(display, current, gtkExtents, XA_CARDINAL);
            if (sides.size() == 4)
                return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
            Window parentRoot = None;
            Window parent = None;
            Window *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, current, &parentRoot, &parent, &children, &count))
                break;
            if (children)
                XFree(children);
            current = parent;
        }
        // Weston's X window manager draws the shadow of its frames 32 px wide inside the frame window
        // and names it nowhere; its frame reports the shadow and the border together.
        if (windowManagerName(display) == "Weston WM")
            return QMargins(westonShadow, westonShadow, westonShadow, westonShadow);
        return QMargins();
    }

    QMargins shadowKeptOnMonitor() override
    {
        // Weston's X window manager puts a frame asked to stand where its shadow runs past the left or
        // top edge at the edge, and with it the visible frame a shadow's width in, past the right edge.
        const x11::DisplayConnection connection(XOpenDisplay(nullptr));
        Display *display = connection.get();
        if (!display)
            return QMargins();
        const x11::XErrorTrap trap(display);
        if (windowManagerName(display) == "Weston WM")
            return QMargins(westonShadow, westonShadow, westonShadow, westonShadow);
        return QMargins();
    }

private:
    static constexpr int westonShadow = 32;

    static std::string windowManagerName(Display *display)
    {
        const std::vector<unsigned long> check = longs(
            display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW);
        if (check.size() != 1)
            return {};
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        std::string name;
        if (XGetWindowProperty(display, Window(check[0]), XInternAtom(display, "_NET_WM_NAME", False), 0, 64,
                               False, XInternAtom(display, "UTF8_STRING", False), &actualType, &format, &count,
                               &after, &data) == Success &&
            data) {
            if (format == 8)
                name.assign(reinterpret_cast<const char *>(data), count);
            XFree(data);
        }
        return name;
    }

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
