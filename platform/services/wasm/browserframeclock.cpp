#include "browserframeclock.h"

#include "heldinput.h"

#include <algorithm>

namespace platform {
namespace {

// The page's time is the sequence of frames it has shown. A position is due at a moment; the browser
// can show it only at its next frame, so that frame is the moment: the clock stands still between
// frames and steps to the moment waited for when the frame has come. The pump's grid then asks for
// one position a frame whatever the screen's rate, and a step that took longer than a frame is late
// by nothing the page could make up for. The screen's reported rate (setFrame) is no help here, and an
// animation's first position needs no wait of its own (awaitFrameStart): the browser shows it with
// its next frame, as it shows every later one.
class BrowserFrameClock final : public FrameClock
{
public:
    Clock::time_point now() override { return now_; }

    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        while (!stop() && now_ < due) {
            heldinput::waitForFrame();
            now_ = std::max(now_, due);
            // What the pupil did during the frame runs now, nested in the handler that waited, as on a
            // desktop; its own animation waits for frames of its own and moves the clock on.
            heldinput::deliver();
        }
    }

private:
    Clock::time_point now_{};
};

} // namespace

std::unique_ptr<FrameClock> makeBrowserFrameClock()
{
    return std::make_unique<BrowserFrameClock>();
}

} // namespace platform
