#include "waylandframeclock.h"

#include "compositorframeclock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = FrameClock::Clock;

// The compositor's frame callbacks for the window's surface, asked on an event queue of the clock's own.
// Qt's threads read the display's socket all the time; a thread of the link's own reads it beside them
// while a callback is awaited, times the callback as it comes and wakes the waiting message loop.
class WaylandLink final : public QObject, public CompositorLink
{
public:
    WaylandLink(QWidget &widget, wl_display *display)
        : widget_(&widget), window_(widget.windowHandle()), display_(display), queue_(wl_display_create_queue(display))
    {
        wakeUp_.setSingleShot(true);
        wakeUp_.setTimerType(Qt::PreciseTimer);
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
            pipe_[0] = pipe_[1] = -1;
        reader_ = std::thread([this] { read(); });
        QCoreApplication::instance()->installEventFilter(this);
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
                if (roundBegan)
                    roundBegan();
            });
    }

    ~WaylandLink() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quitting_ = true;
        }
        changed_.notify_all();
        interruptPoll();
        reader_.join();
        // No one reads the queue any more: what is left of it goes here.
        for (const Awaited &awaited : awaited_)
            wl_callback_destroy(awaited.callback);
        wl_event_queue_destroy(queue_);
        for (int fd : pipe_)
            if (fd >= 0)
                ::close(fd);
    }
    WaylandLink(const WaylandLink &) = delete;
    WaylandLink &operator=(const WaylandLink &) = delete;

    Clock::time_point now() override { return Clock::now(); }

    bool requestFrame(std::uint64_t serial) override
    {
        wl_surface *const target = surface();
        if (!target)
            return false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto *wrapper = static_cast<wl_surface *>(wl_proxy_create_wrapper(target));
            wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), queue_);
            wl_callback *callback = wl_surface_frame(wrapper);
            wl_proxy_wrapper_destroy(wrapper);
            wl_callback_add_listener(callback, &listener, this);
            awaited_.push_back(Awaited{callback, serial});
        }
        changed_.notify_all();
        return true;
    }

    void handleMessagesUntil(Clock::time_point deadline) override
    {
        // Only a callback that does not come needs the timer: one that comes wakes the loop itself.
        const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
        wakeUp_.start(std::chrono::duration_cast<std::chrono::milliseconds>(left) + 1ms);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        wakeUp_.stop();
    }

    void blockUntil(Clock::time_point deadline, const std::function<bool()> &done) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        answeredNow_.wait_until(lock, deadline, done);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && painted && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == widget_)
            painted();
        return false;
    }

private:
    struct Awaited
    {
        wl_callback *callback;
        std::uint64_t serial;
    };

    // Qt makes the window's surface anew when it is shown again after it was hidden.
    wl_surface *surface() const
    {
        if (!window_ || !window_->handle())
            return nullptr;
        return static_cast<wl_surface *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window_));
    }

    // On the reader's thread.
    void frameDone(wl_callback *callback)
    {
        const Clock::time_point at = Clock::now();
        std::optional<std::uint64_t> serial;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const auto it = std::find_if(awaited_.begin(), awaited_.end(),
                                         [&](const Awaited &awaited) { return awaited.callback == callback; });
            if (it != awaited_.end()) {
                serial = it->serial;
                awaited_.erase(it);
            }
        }
        wl_callback_destroy(callback);
        if (serial)
            answered(*serial, at);
        {
            // Taken so that the answer cannot come between a blocked wait's look at it and its sleep.
            std::lock_guard<std::mutex> lock(mutex_);
        }
        answeredNow_.notify_all();
        QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
    }

    static const wl_callback_listener listener;

    bool awaiting() const { return !awaited_.empty(); }

    void interruptPoll()
    {
        if (pipe_[1] >= 0)
            while (::write(pipe_[1], "", 1) < 0 && errno == EINTR) {
            }
    }

    // The reader's thread: reads the display's socket with Qt's threads, as libwayland lets several readers
    // do, while a callback is awaited, and answers the requests from the clock's queue. When none is, it
    // blocks on its condition alone.
    void read()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return quitting_ || awaiting(); });
            if (quitting_)
                return;
            lock.unlock();
            while (wl_display_prepare_read_queue(display_, queue_) != 0)
                wl_display_dispatch_queue_pending(display_, queue_);
            wl_display_flush(display_);
            pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {pipe_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) > 0 && (fds[0].revents & POLLIN))
                wl_display_read_events(display_);
            else
                wl_display_cancel_read(display_);
            if (fds[1].revents & POLLIN) {
                char drained[64];
                while (::read(pipe_[0], drained, sizeof drained) > 0) {
                }
            }
            wl_display_dispatch_queue_pending(display_, queue_);
            lock.lock();
        }
    }

    QPointer<QWidget> widget_;
    QPointer<QWindow> window_;
    wl_display *display_;
    wl_event_queue *queue_;
    QTimer wakeUp_;

    std::mutex mutex_; // guards what the reader's thread touches
    std::condition_variable changed_;
    std::condition_variable answeredNow_;
    bool quitting_ = false;
    std::vector<Awaited> awaited_; // the callbacks asked for and not yet answered
    int pipe_[2] = {-1, -1};
    std::thread reader_;
};

const wl_callback_listener WaylandLink::listener = {
    [](void *clock, wl_callback *callback, std::uint32_t) { static_cast<WaylandLink *>(clock)->frameDone(callback); },
};

} // namespace

std::unique_ptr<FrameClock> createWaylandFrameClock(QWidget &window)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native || QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    window.winId();
    QWindow *handle = window.windowHandle();
    auto *display = static_cast<wl_display *>(native->nativeResourceForWindow("display", handle));
    if (!handle || !display)
        return nullptr;
    return makeCompositorFrameClock(std::make_unique<WaylandLink>(window, display), makeSystemFrameClock());
}

} // namespace platform
