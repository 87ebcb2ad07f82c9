#pragma once

// Small pieces over Xlib that the X11 services share. Include only in X11 builds.

#include <X11/Xlib.h>

#include <memory>

namespace platform::x11 {

// Xlib's default error handler ends the process. A request the server refuses (another client changed
// the outputs or destroyed a window meanwhile) must only leave things as they are.
class XErrorTrap
{
public:
    // Around questions only, on a connection where every trap that changes something ends with its
    // XSync: each request has a reply, and Xlib hands a refused one to the handler as it reads that
    // reply, so no XSync is needed at either end, each of which would cost a round trip.
    enum class Requests { Any, RepliedOnly };

    explicit XErrorTrap(Display *display, Requests requests = Requests::Any)
        : display_(requests == Requests::Any ? display : nullptr)
    {
        if (display_)
            XSync(display_, False);
        previous_ = XSetErrorHandler(ignore);
    }
    ~XErrorTrap()
    {
        if (display_)
            XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    XErrorTrap(const XErrorTrap &) = delete;
    XErrorTrap &operator=(const XErrorTrap &) = delete;

private:
    static int ignore(Display *, XErrorEvent *) { return 0; }

    Display *display_;
    int (*previous_)(Display *, XErrorEvent *) = nullptr;
};

// Holds the server still while a change of several steps is made, as xrandr does, so that no other
// client sees it half done.
class ServerGrab
{
public:
    explicit ServerGrab(Display *display) : display_(display) { XGrabServer(display_); }
    ~ServerGrab()
    {
        XUngrabServer(display_);
        XFlush(display_);
    }
    ServerGrab(const ServerGrab &) = delete;
    ServerGrab &operator=(const ServerGrab &) = delete;

private:
    Display *display_;
};

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

} // namespace platform::x11
