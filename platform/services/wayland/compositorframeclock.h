#pragma once

#include "frameclock.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// What the compositor's clock asks of Wayland and of the event loop, kept apart from what it makes of the
// answers, so that a test can play the compositor: its frames, and callbacks on time, late, missing or
// from frames shorter than the screen's.
class CompositorLink
{
public:
    using Clock = FrameClock::Clock;

    virtual ~CompositorLink() = default;

    virtual Clock::time_point now() = 0;
    // Asks for the frame callback of the window's next commit, to be told through `answered` with
    // `serial`; false where the window has no surface now.
    virtual bool requestFrame(std::uint64_t serial) = 0;
    // Handles messages as they come until `deadline`, at least one round of them; an answer ends it.
    virtual void handleMessagesUntil(Clock::time_point deadline) = 0;
    // Handles no messages: blocks until `done` holds, which the answers may make it, or `deadline` has
    // passed.
    virtual void blockUntil(Clock::time_point deadline, const std::function<bool()> &done) = 0;

    // Where the link tells that a widget of the window is painted, that a round of the event loop has
    // begun (the widgets painted for one commit are painted within one), and that a callback came: at
    // the moment it came, from any thread.
    std::function<void()> painted;
    std::function<void()> roundBegan;
    std::function<void(std::uint64_t serial, Clock::time_point at)> answered;
};

// A clock that follows the frames the compositor takes the window's commits into, through `link`, and
// waits on `fallback` where the compositor answers nothing (a window it no longer shows) and where a step
// painted nothing.
std::unique_ptr<FrameClock> makeCompositorFrameClock(std::unique_ptr<CompositorLink> link,
                                                     std::unique_ptr<FrameClock> fallback);

} // namespace platform
