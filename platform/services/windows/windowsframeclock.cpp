#include "windowsservices.h"

#include "frameclock.h"
#include "frameclocklog.h"


#include <windows.h>

#include <dwmapi.h>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = FrameClock::Clock;

// A DwmFlush that returns this soon, time after time, waits for no frame (composition off, or a
// system that only pretends to have it): the system clock then paces alone.
constexpr auto noWait = 50us;
constexpr int noWaitsTolerated = 8;

// The desktop window manager composes the screen once a frame, at the output's vertical blank, and
// DwmFlush returns when it has composed the next one. A wait runs on the system clock until half a
// frame before its moment and then waits for that composition: the position that follows is drawn
// as the frame nearest its moment begins, and never two within one frame.
class DwmFrameClock final : public FrameClock
{
public:
    DwmFrameClock() : fallback_(makeSystemFrameClock()) {}

    Clock::time_point now() override { return Clock::now(); }

    void setFrame(std::chrono::nanoseconds frame) override
    {
        frame_ = frame;
        fallback_->setFrame(frame);
    }

    std::optional<Clock::time_point> awaitFrameStart() override
    {
        if (following() && composed())
            return Clock::now();
        return std::nullopt;
    }

    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        if (!following()) {
            fallback_->waitUntil(due, stop);
            return;
        }
        fallback_->waitUntil(due - frame_ / 2, stop);
        if (stop())
            return;
        if (!composed())
            fallback_->waitUntil(due, stop);
    }

private:
    bool following() const { return noWaits_ < noWaitsTolerated && !failed_; }

    // Waits for the next composition; false where none was waited for.
    bool composed()
    {
        const Clock::time_point before = Clock::now();
        if (FAILED(DwmFlush())) {
            failed_ = true;
            qCInfo(lcFrameClock, "DwmFlush failed; the system clock paces the animations");
            return false;
        }
        if (Clock::now() - before < noWait) {
            if (++noWaits_ == noWaitsTolerated)
                qCInfo(lcFrameClock, "DwmFlush waits for no composition; the system clock paces the animations");
            return false;
        }
        noWaits_ = 0;
        return true;
    }

    std::unique_ptr<FrameClock> fallback_;
    std::chrono::nanoseconds frame_{16'666'667};
    int noWaits_ = 0;
    bool failed_ = false;
};

} // namespace

std::unique_ptr<FrameClock> createWindowsFrameClock()
{
    BOOL composing = FALSE;
    if (FAILED(DwmIsCompositionEnabled(&composing)) || !composing) {
        qCInfo(lcFrameClock, "DWM composes nothing; the system clock paces the animations");
        return nullptr;
    }
    qCInfo(lcFrameClock, "DwmFlush: the animations follow the desktop window manager's compositions");
    return std::make_unique<DwmFrameClock>();
}

} // namespace platform
