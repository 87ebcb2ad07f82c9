#include "compositorframeclock.h"

#include "frameclocklog.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {
namespace {

using Clock = FrameClock::Clock;

// A compositor answers a commit of a surface it shows within one of its frames. One that has not answered
// this many of the screen's frames after the position was due will not (a window it no longer shows, a
// minimised one): after a few such waits the system clock paces until it answers again.
constexpr int overdueFrames = 3;
constexpr int lostCallbacksTolerated = 3;

// A compositor tells a client when it has taken what the client last committed of a surface into a frame
// of its own, by the frame callback asked for with that commit: a position drawn after that goes into the
// next frame. Qt paints the window and commits what it painted at once, so each time the window is
// painted the clock asks for the callback of the commit that follows, and the wait after a position lasts
// until the callback of the position's commit comes. A step that painted nothing committed nothing, and
// waits on the system clock.
class CompositorFrameClock final : public FrameClock
{
public:
    CompositorFrameClock(std::unique_ptr<CompositorLink> link, std::unique_ptr<FrameClock> fallback)
        : fallback_(std::move(fallback)), link_(std::move(link))
    {
        link_->painted = [this] { painted(); };
        link_->roundBegan = [this] { askedThisRound_ = false; };
        link_->answered = [this](std::uint64_t serial, Clock::time_point at) { answered(serial, at); };
        qCInfo(lcFrameClock, "Wayland: the animations follow the compositor's frames");
    }
    CompositorFrameClock(const CompositorFrameClock &) = delete;
    CompositorFrameClock &operator=(const CompositorFrameClock &) = delete;

    Clock::time_point now() override { return link_->now(); }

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
        std::uint64_t serial = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (requests_.empty() || requests_.back().serial == waited_)
                return std::nullopt;
            serial = requests_.back().serial;
            waited_ = serial;
        }
        link_->blockUntil(link_->now() + overdueFrames * frame_, [&] { return answer(serial).has_value(); });
        // An answer that came long before is no start for the grid.
        const std::optional<Clock::time_point> began = answer(serial);
        return began && link_->now() - *began < frame_ ? began : std::nullopt;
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
                awaitAnswer(meanwhile, link_->now() + overdueFrames * frame_, stop);
            return;
        }
        const std::optional<Clock::time_point> shown =
            awaitAnswer(drawn, std::max(due, link_->now()) + overdueFrames * frame_, stop);
        // The frame that shows the position has begun: the next one drawn now goes into the compositor's next
        // frame. Only a compositor whose frames are shorter than the screen's answers so long before the
        // moment; its frame nearest the moment is waited for on the system clock.
        if (shown && due - *shown > frame_ / 2)
            fallback_->waitUntil(due, stop);
    }

private:
    struct Request
    {
        std::uint64_t serial;
        std::optional<Clock::time_point> answered;
    };

    void painted()
    {
        if (askedThisRound_)
            return;
        askedThisRound_ = true;
        requestFrame();
    }

    // Asks for the answer to the window's next commit: Qt commits what is being painted.
    void requestFrame()
    {
        std::uint64_t serial = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Only the latest answer is awaited; the answered ones before it are no longer needed.
            while (!requests_.empty() && requests_.front().answered)
                requests_.erase(requests_.begin());
            serial = ++serial_;
            // Noted before it is asked: the answer may come at once, on another thread.
            requests_.push_back(Request{serial, std::nullopt});
        }
        if (!link_->requestFrame(serial)) {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.pop_back();
        }
    }

    void answered(std::uint64_t serial, Clock::time_point at)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Request &request : requests_)
            if (request.serial == serial && !request.answered)
                request.answered = at;
    }

    // The latest request no wait has awaited yet: what was painted since the last wait; 0 for nothing.
    std::uint64_t unwaited()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return !requests_.empty() && requests_.back().serial != waited_ ? requests_.back().serial : 0;
    }

    std::optional<Clock::time_point> answer(std::uint64_t serial)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Request &request : requests_)
            if (request.serial == serial)
                return request.answered;
        return std::nullopt;
    }

    // Handles messages until the answer to `serial` has come, `stop` says so or `deadline` has passed: the
    // moment of the answer, if it came.
    std::optional<Clock::time_point> awaitAnswer(std::uint64_t serial, Clock::time_point deadline,
                                                 const std::function<bool()> &stop)
    {
        bool stopped = false;
        std::optional<Clock::time_point> shown;
        while (!(stopped = stop()) && !(shown = answer(serial))) {
            if (link_->now() >= deadline)
                break;
            link_->handleMessagesUntil(deadline);
        }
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

    std::unique_ptr<FrameClock> fallback_;
    std::chrono::nanoseconds frame_{16'666'667};
    int lost_ = 0;
    bool askedThisRound_ = false;

    std::mutex mutex_; // guards what the answers touch, which may come on another thread
    std::vector<Request> requests_; // in the order asked, the latest last
    std::uint64_t serial_ = 0;
    std::uint64_t waited_ = 0; // the latest request a wait has seen answered (or given up on)

    // Last, so that it goes first: no answer comes once the clock's state is gone.
    std::unique_ptr<CompositorLink> link_;
};

} // namespace

std::unique_ptr<FrameClock> makeCompositorFrameClock(std::unique_ptr<CompositorLink> link,
                                                     std::unique_ptr<FrameClock> fallback)
{
    return std::make_unique<CompositorFrameClock>(std::move(link), std::move(fallback));
}

} // namespace platform
