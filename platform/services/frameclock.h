#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

// Where the message pump's time comes from, and how it lets messages through until a moment has come.
// The system clock with Qt's event loop serves every platform; a backend that knows the display's own
// frames, or a browser's event loop that cannot block, brings its own.
class FrameClock
{
public:
    using Clock = std::chrono::steady_clock;

    virtual ~FrameClock() = default;

    virtual Clock::time_point now() = 0;
    // Handles messages as they arrive until `due` has come, or until `stop` returns true; `stop` is
    // asked before the wait and after each round of messages. Returns as close after `due` as the
    // system allows, and never before it unless stopped.
    virtual void waitUntil(Clock::time_point due, const std::function<bool()> &stop) = 0;
};

// The steady clock; waits go through Qt's event loop, woken by one timer of its own shortly before the
// moment, and sleep out the last fraction of a millisecond that Qt's timers cannot resolve.
std::unique_ptr<FrameClock> makeSystemFrameClock();

} // namespace platform
