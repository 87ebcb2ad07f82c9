#include "firstdamage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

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

} // namespace

struct FirstDamage::Connection
{
    Display *display = nullptr;
    int damageEvents = 0;
    std::vector<Damage> damages;

    ~Connection()
    {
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
    if (!connection->display) {
        *error = "cannot open the X display " + display;
        return nullptr;
    }
    int errors = 0;
    if (!XDamageQueryExtension(connection->display, &connection->damageEvents, &errors)) {
        *error = "the X display " + display + " has no DAMAGE extension";
        return nullptr;
    }
    // Every new top-level window is announced to the root window's substructure watchers.
    XSelectInput(connection->display, DefaultRootWindow(connection->display), SubstructureNotifyMask);
    XSync(connection->display, False);
    return std::unique_ptr<FirstDamage>(new FirstDamage(std::move(connection)));
}

std::optional<FirstDamage::Clock::time_point> FirstDamage::wait(Clock::time_point deadline)
{
    Display *display = connection_->display;
    const Window root = DefaultRootWindow(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                // A window is drawn into only once it is mapped and exposed, several requests of its
                // program later, so a damage object made on its creation misses nothing.
                connection_->damages.push_back(
                    XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty));
                XFlush(display);
            } else if (event.type == connection_->damageEvents + XDamageNotify) {
                return Clock::now();
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, int(left.count()) + 1);
    }
}

} // namespace startup
