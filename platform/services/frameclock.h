#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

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
    // asked before the wait and after each round of messages. The system clock returns as close after
    // `due` as the system allows, and never before it unless stopped. A display's clock returns as the
    // display's frame nearest to `due` begins, and never twice at the same frame, since a position
    // drawn earlier within that frame would never be seen; for a `due` less than a frame away, as the
    // display's next frame begins, which shows the position just drawn, however late in its frame
    // (where that frame begins within a fraction of a millisecond, the position may have missed it).
    virtual void waitUntil(Clock::time_point due, const std::function<bool()> &stop) = 0;

    // The refresh period of the window's screen, as the screen reports it: a display's clock checks its
    // frames against it. Told before the first wait, and on every change.
    virtual void setFrame(std::chrono::nanoseconds) {}
    // Called before an animation draws its first position, handling no messages: a display's clock
    // returns as the display's next frame begins, so that the first position starts with a frame as
    // every later one does, and tells when it began; the system clock returns at once, and nothing.
    virtual std::optional<Clock::time_point> awaitFrameStart() { return std::nullopt; }
};

// The steady clock; waits go through Qt's event loop, woken by one timer of its own shortly before the
// moment, and sleep out the last fraction of a millisecond that Qt's timers cannot resolve.
std::unique_ptr<FrameClock> makeSystemFrameClock();

} // namespace platform
