#include "firstdamage.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <map>
#include <vector>

#include <poll.h>

namespace startup {
namespace {

// Qt's short-lived helper windows may be gone before their damage object is made; Xlib's default
// handler would end the harness for that.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// The process that made `window`, as its program says (_NET_WM_PID, which Qt sets on every window it
// makes, before mapping it); 0 where it says nothing.
long windowPid(Display *display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && items == 1)
            pid = long(*reinterpret_cast<unsigned long *>(data));
        XFree(data);
    }
    return pid;
}

} // namespace

struct FirstDamage::Connection
{
    // The watching connection, read only after a wake, so that every event in its queue reached the
    // harness at that wake; and one for questions, whose replies must not fill the first one's queue.
    Display *display = nullptr;
    Display *questions = nullptr;
    int damageEvents = 0;
    std::vector<Damage> damages;

    ~Connection()
    {
        if (questions)
            XCloseDisplay(questions);
        if (!display)
            return;
        for (Damage damage : damages)
            XDamageDestroy(display, damage);
        XCloseDisplay(display);
    }
};

FirstDamage::FirstDamage(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

FirstDamage::~FirstDamage() = default;

std::unique_ptr<FirstDamage> FirstDamage::watch(const std::string &display, std::string *error)
{
    XSetErrorHandler(ignoreXError);
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(display.c_str());
    connection->questions = XOpenDisplay(display.c_str());
    if (!connection->display || !connection->questions) {
        *error = "cannot open the X display " + display;
        return nullptr;
    }
    int errors = 0;
    if (!XDamageQueryExtension(connection->display, &connection->damageEvents, &errors)) {
        *error = "the X display " + display + " has no DAMAGE extension";
        return nullptr;
    }
    // The server sends DAMAGE events only to a client that has said which version it speaks.
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(connection->display, &major, &minor);
    // Every new top-level window is announced to the root window's substructure watchers.
    XSelectInput(connection->display, DefaultRootWindow(connection->display), SubstructureNotifyMask);
    XSync(connection->display, False);
    return std::unique_ptr<FirstDamage>(new FirstDamage(std::move(connection)));
}

std::optional<FirstDamage::Clock::time_point> FirstDamage::wait(pid_t pid, Clock::time_point deadline)
{
    Display *display = connection_->display;
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(connection_->questions, "_NET_WM_PID", False);
    std::map<Window, long> pids;
    // When the events now in Xlib's queue reached the harness: the last wake of the connection.
    Clock::time_point received = Clock::now();
    for (;;) {
        while (XEventsQueued(display, QueuedAlready) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                // A window is drawn into only once it is mapped and exposed, several requests of its
                // program later, so a damage object made on its creation misses nothing; nor does
                // watching its properties miss the process id, set before it is mapped.
                const Window window = event.xcreatewindow.window;
                XSelectInput(display, window, PropertyChangeMask);
                connection_->damages.push_back(XDamageCreate(display, window, XDamageReportNonEmpty));
                XFlush(display);
                // Qt sets it in the same breath as it makes the window, maybe before the watch began.
                if (const long owner = windowPid(connection_->questions, window))
                    pids[window] = owner;
            } else if (event.type == PropertyNotify && event.xproperty.atom == pidAtom &&
                       event.xproperty.state == PropertyNewValue) {
                // Asked at once, for a program may end straight after its first frame, its windows
                // gone before their damage is read.
                pids[event.xproperty.window] = windowPid(connection_->questions, event.xproperty.window);
            } else if (event.type == connection_->damageEvents + XDamageNotify) {
                const auto &drawn = reinterpret_cast<const XDamageNotifyEvent &>(event);
                auto known = pids.find(drawn.drawable);
                if (known == pids.end())
                    known = pids.emplace(drawn.drawable, windowPid(connection_->questions, drawn.drawable)).first;
                if (known->second == long(pid))
                    return received;
            }
        }
        // What an earlier read or flush took off the socket is no longer seen by poll.
        if (XEventsQueued(display, QueuedAfterReading) > 0) {
            received = Clock::now();
            continue;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (::poll(&connection, 1, int(left.count())) > 0) {
            received = Clock::now();
            XEventsQueued(display, QueuedAfterReading);
        }
    }
}

} // namespace startup
