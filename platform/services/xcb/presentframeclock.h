#pragma once

#include "frameclock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// What the Present clock asks of the X server and of the system, kept apart from what it reckons from
// the answers, so that a test can play the server: its frames, and answers on time, late, early,
// missing or in a burst.
class PresentLink
{
public:
    using Clock = FrameClock::Clock;

    virtual ~PresentLink() = default;

    virtual Clock::time_point now() = 0;
    // Asks to be told when frame `msc` begins (PresentNotifyMSC); without a count, the next frame.
    virtual void notify(std::uint32_t serial, std::optional<std::uint64_t> msc) = 0;
    // Handles messages as they come until the server has answered or `deadline` has passed, at least
    // one round of them.
    virtual void handleMessagesUntil(Clock::time_point deadline) = 0;
    // The same, but only the server's answers are read: no other message is handled.
    virtual void readAnswersUntil(Clock::time_point deadline) = 0;
    virtual void sleepUntil(Clock::time_point t) = 0;

    // Where the link tells the server's answers: the notification's serial, the frame's start in
    // microseconds of the monotonic clock (ust) and its count (msc).
    std::function<void(std::uint32_t serial, std::uint64_t ust, std::uint64_t msc)> answered;
    // Where it tells that the connection broke or the server refused a notification.
    std::function<void(const char *why)> failed;
};

// A clock that follows the frames the server tells of through `link`, and waits on `fallback` where it
// cannot (the server's frames are not the screen's, notifications stop coming, the connection broke).
std::unique_ptr<FrameClock> makePresentFrameClock(std::unique_ptr<PresentLink> link,
                                                  std::unique_ptr<FrameClock> fallback);

} // namespace platform
