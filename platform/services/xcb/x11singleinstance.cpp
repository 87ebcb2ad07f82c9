#include "x11services.h"

#include "singleinstance.h"

#include "x11util.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <iterator>
#include <string>

namespace platform {

namespace {

// The claim is the ownership of an X selection named for the screen, held by a small window of our
// own: the server gives it up by itself when the process ends however it ends, so a claim never
// outlives its program. The owner's window carries the id of the main window for later starts.
class X11SingleInstance : public SingleInstance
{
public:
    explicit X11SingleInstance(Display *display) : display_(display), root_(DefaultRootWindow(display))
    {
        // Asked in one round trip rather than one each.
        std::string selection = "_LABWORK_S" + std::to_string(DefaultScreen(display));
        char *names[] = {selection.data(), const_cast<char *>("_LABWORK_WINDOW"),
                         const_cast<char *>("_NET_ACTIVE_WINDOW")};
        Atom atoms[std::size(names)] = {};
        XInternAtoms(display, names, int(std::size(names)), False, atoms);
        selection_ = atoms[0];
        windowProperty_ = atoms[1];
        activeWindow_ = atoms[2];
    }

    bool claim() override
    {
        Display *display = display_.get();
        if (owner_ == None) {
            XSetWindowAttributes attributes{};
            owner_ =
                XCreateWindow(display, root_, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
        }
        {
            // Looked at and taken in one step: of two labworks started at once, one only gets it.
            const x11::ServerGrab grab(display);
            if (XGetSelectionOwner(display, selection_) == None)
                XSetSelectionOwner(display, selection_, owner_, CurrentTime);
        }
        return XGetSelectionOwner(display, selection_) == owner_;
    }

    void announceWindow(WId window) override
    {
        const long id = long(window);
        XChangeProperty(display_.get(), owner_, windowProperty_, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&id), 1);
        XFlush(display_.get());
    }

    void raiseRunning() override
    {
        Display *display = display_.get();
        // The running labwork may end, its windows with it, at any moment.
        const x11::XErrorTrap trap(display);
        const Window owner = XGetSelectionOwner(display, selection_);
        if (owner == None)
            return;
        const Window window = announcedWindow(owner);
        if (window == None)
            return;
        // A window manager raises, maps and focuses on _NET_ACTIVE_WINDOW; the source 2 says that a
        // user asked for it, so no focus-stealing rule holds it back. Without one, the map request
        // raises the window itself.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = activeWindow_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XMapRaised(display, window);
    }

private:
    Window announcedWindow(Window owner) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        Window window = None;
        if (XGetWindowProperty(display_.get(), owner, windowProperty_, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success &&
            type == XA_WINDOW && format == 32 && count == 1)
            window = Window(*reinterpret_cast<const long *>(data));
        if (data)
            XFree(data);
        return window;
    }

    x11::DisplayConnection display_;
    Window root_;
    Atom selection_ = None;
    Atom windowProperty_ = None;
    Atom activeWindow_ = None;
    Window owner_ = None;
};

} // namespace

std::unique_ptr<SingleInstance> createX11SingleInstance()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::make_unique<X11SingleInstance>(display);
}

} // namespace platform
