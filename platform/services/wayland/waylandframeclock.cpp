#include "waylandframeclock.h"

#include "frameclock.h"
#include "frameclocklog.h"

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

// A compositor answers a commit of a surface it shows within one of its frames. One that has not answered
// this many of the screen's frames after the position was due will not (a window it no longer shows, a
// minimised one): after a few such waits the system clock paces until it answers again.
constexpr int overdueFrames = 3;
constexpr int lostCallbacksTolerated = 3;

// A compositor tells a client when it has taken what the client last committed of a surface into a frame
// of its own, by the frame callback asked for with that commit: a position drawn after that goes into the
// next frame. Qt paints the window and commits what it painted at once, so each time the window is
// painted the clock asks for the callback of the commit that follows, on an event queue of its own, and
// the wait after a position lasts until the callback of the position's commit comes. Qt's threads read
// the display's socket all the time; a thread of the clock's own reads it beside them while a callback
// is awaited, times the callback as it comes and wakes the waiting message loop. A step that painted
// nothing committed nothing, and waits on the system clock.
class WaylandFrameClock final : public QObject, public FrameClock
{
public:
    WaylandFrameClock(QWidget &widget, wl_display *display)
        : widget_(&widget), window_(widget.windowHandle()), display_(display), queue_(wl_display_create_queue(display)),
          fallback_(makeSystemFrameClock())
    {
        wakeUp_.setSingleShot(true);
        wakeUp_.setTimerType(Qt::PreciseTimer);
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
            pipe_[0] = pipe_[1] = -1;
        reader_ = std::thread([this] { read(); });
        QCoreApplication::instance()->installEventFilter(this);
        // The widgets painted for one commit are painted within one round of the event loop.
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { askedThisRound_ = false; });
        qCInfo(lcFrameClock, "Wayland: the animations follow the compositor's frames");
    }

    ~WaylandFrameClock() override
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
        for (const Request &request : requests_)
            if (request.callback)
                wl_callback_destroy(request.callback);
        wl_event_queue_destroy(queue_);
        for (int fd : pipe_)
            if (fd >= 0)
                ::close(fd);
    }
    WaylandFrameClock(const WaylandFrameClock &) = delete;
    WaylandFrameClock &operator=(const WaylandFrameClock &) = delete;

    Clock::time_point now() override { return Clock::now(); }

    void setFrame(std::chrono::nanoseconds frame) override
    {
        frame_ = frame;
        fallback_->setFrame(frame);
    }

    // The compositor tells a frame's start only in answer to a commit. What the window committed since the
    // last position (a button shown pressed, a page shown) is let into a frame of its own first, and that
    // frame's start is told; where all is shown, the first position is drawn at once.
    std::optional<Clock::time_point> awaitFrameStart() override
    {
        if (lost_ >= lostCallbacksTolerated)
            return std::nullopt;
        std::unique_lock<std::mutex> lock(mutex_);
        if (requests_.empty() || requests_.back().serial == waited_)
            return std::nullopt;
        const std::uint64_t serial = requests_.back().serial;
        waited_ = serial;
        answered_.wait_until(lock, Clock::now() + overdueFrames * frame_, [&] { return answerTo(serial).has_value(); });
        // An answer that came long before is no start for the grid.
        const std::optional<Clock::time_point> began = answerTo(serial);
        return began && Clock::now() - *began < frame_ ? began : std::nullopt;
    }

    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        const std::uint64_t drawn = unwaited();
        if (lost_ >= lostCallbacksTolerated) {
            fallback_->waitUntil(due, stop);
            if (drawn != 0 && answer(drawn)) {
                lost_ = 0;
                qCInfo(lcFrameClock, "Wayland: the compositor answers again; the animations follow its frames");
            }
            return;
        }
        if (drawn == 0) {
            // The step painted nothing: the screen keeps the position, for a frame of the system clock. What
            // was painted meanwhile (a page shown) still has a frame of its own before the next position.
            fallback_->waitUntil(due, stop);
            if (const std::uint64_t meanwhile = unwaited(); meanwhile != 0 && !stop())
                awaitAnswer(meanwhile, Clock::now() + overdueFrames * frame_, stop);
            return;
        }
        const std::optional<Clock::time_point> shown =
            awaitAnswer(drawn, std::max(due, Clock::now()) + overdueFrames * frame_, stop);
        // The frame that shows the position has begun: the next one drawn now goes into the compositor's next
        // frame. Only a compositor whose frames are shorter than the screen's answers so long before the
        // moment; its frame nearest the moment is waited for on the system clock.
        if (shown && due - *shown > frame_ / 2)
            fallback_->waitUntil(due, stop);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !askedThisRound_ && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == widget_) {
            askedThisRound_ = true;
            requestFrame();
        }
        return false;
    }

private:
    // The latest request no wait has awaited yet: what was painted since the last wait; 0 for nothing.
    std::uint64_t unwaited()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return !requests_.empty() && requests_.back().serial != waited_ ? requests_.back().serial : 0;
    }

    // Handles messages until the answer to `serial` has come, `stop` says so or `deadline` has passed: the
    // moment of the answer, if it came.
    std::optional<Clock::time_point> awaitAnswer(std::uint64_t serial, Clock::time_point deadline,
                                                 const std::function<bool()> &stop)
    {
        bool stopped = false;
        std::optional<Clock::time_point> shown;
        while (!(stopped = stop()) && !(shown = answer(serial))) {
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero())
                break;
            // Only a callback that does not come needs this: one that comes wakes the loop itself.
            wakeUp_.start(std::chrono::duration_cast<std::chrono::milliseconds>(left) + 1ms);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        wakeUp_.stop();
        if (stopped)
            return std::nullopt; // the next wait awaits the same commit, unless more is painted meanwhile
        {
            std::lock_guard<std::mutex> lock(mutex_);
            waited_ = std::max(waited_, serial);
        }
        if (!shown) {
            if (++lost_ == lostCallbacksTolerated)
                qCInfo(lcFrameClock, "Wayland: the compositor's frame callbacks stopped coming; the system clock "
                                     "paces the animations");
            return std::nullopt;
        }
        lost_ = 0;
        return shown;
    }

    struct Request
    {
        std::uint64_t serial;
        wl_callback *callback; // until its answer has come
        std::optional<Clock::time_point> answered;
    };

    // Qt makes the window's surface anew when it is shown again after it was hidden.
    wl_surface *surface() const
    {
        if (!window_ || !window_->handle())
            return nullptr;
        return static_cast<wl_surface *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window_));
    }

    // Asks for the answer to the window's next commit: Qt commits what is being painted.
    void requestFrame()
    {
        wl_surface *const target = surface();
        if (!target)
            return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Only the latest answer is awaited; the answered ones before it are no longer needed.
            while (requests_.size() > 1 && !requests_.front().callback)
                requests_.erase(requests_.begin());
            if (requests_.size() == 1 && !requests_.front().callback)
                requests_.clear();
            auto *wrapper = static_cast<wl_surface *>(wl_proxy_create_wrapper(target));
            wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), queue_);
            wl_callback *callback = wl_surface_frame(wrapper);
            wl_proxy_wrapper_destroy(wrapper);
            wl_callback_add_listener(callback, &listener, this);
            requests_.push_back(Request{++serial_, callback, std::nullopt});
        }
        changed_.notify_all();
    }

    // With mutex_ held.
    std::optional<Clock::time_point> answerTo(std::uint64_t serial) const
    {
        for (const Request &request : requests_)
            if (request.serial == serial)
                return request.answered;
        return std::nullopt;
    }

    std::optional<Clock::time_point> answer(std::uint64_t serial)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return answerTo(serial);
    }

    // On the reader's thread.
    void frameDone(wl_callback *callback)
    {
        const Clock::time_point at = Clock::now();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Request &request : requests_)
                if (request.callback == callback) {
                    request.callback = nullptr;
                    request.answered = at;
                }
        }
        wl_callback_destroy(callback);
        answered_.notify_all();
        QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
    }

    static const wl_callback_listener listener;

    bool awaiting() const
    {
        for (const Request &request : requests_)
            if (request.callback)
                return true;
        return false;
    }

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
    std::unique_ptr<FrameClock> fallback_;
    QTimer wakeUp_;
    std::chrono::nanoseconds frame_{16'666'667};
    int lost_ = 0;
    bool askedThisRound_ = false;

    std::mutex mutex_; // guards what the reader's thread touches
    std::condition_variable changed_;
    std::condition_variable answered_;
    bool quitting_ = false;
    std::vector<Request> requests_; // in the order asked, the latest last
    std::uint64_t serial_ = 0;
    std::uint64_t waited_ = 0; // the latest request a wait has seen answered (or given up on)
    int pipe_[2] = {-1, -1};
    std::thread reader_;
};

const wl_callback_listener WaylandFrameClock::listener = {
    [](void *clock, wl_callback *callback, std::uint32_t) { static_cast<WaylandFrameClock *>(clock)->frameDone(callback); },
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
    return std::make_unique<WaylandFrameClock>(window, display);
}

} // namespace platform
