#pragma once

#include "frameclock.h"
#include "framegrid.h"

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// The program's message loop, shaped the way its handlers rely on it: Run() dispatches messages until
// Terminate() has been asked for *and* the handler that asked has returned, and ProcessMessages() lets
// pending messages through in the middle of a handler, which is how every animation shows its steps.
class MessagePump : public QObject
{
    Q_OBJECT
public:
    using Clock = FrameClock::Clock;
    static constexpr std::chrono::nanoseconds defaultFrameInterval{std::chrono::nanoseconds(1'000'000'000) /
                                                                   60};

    // The system's clock, unless another is given (a display's own frames, a browser's, a test's).
    explicit MessagePump(QObject *parent = nullptr);
    explicit MessagePump(std::unique_ptr<FrameClock> clock, QObject *parent = nullptr);
    ~MessagePump() override;

    // Paces the animations by `clock` from now on (the display's own, once the window is shown).
    // Not while an animation waits.
    void setClock(std::unique_ptr<FrameClock> clock);

    // Returns once Terminate() has been called and control is back at the outermost level.
    void Run();
    // Marks the program for termination. Handlers that are running go on to their end first.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Processes every pending message (the window repaints what the handler changed), then keeps
    // processing messages as they arrive until the next position of the running animation is due:
    // the calls of one handler are its animation's positions, the k-th due k frames after the first,
    // so each stays on screen for a frame and a late one is made up for (see FrameGrid). A handler
    // run from inside a wait is an animation of its own; when it has drawn, the interrupted animation
    // goes on from its next position as from a new start.
    // Once Terminate() has been asked for it returns at once, processing nothing: the animations
    // still running then finish their remaining steps unpaced and unpainted, and the window closes
    // as soon as the outermost handler has returned, however many were nested.
    void ProcessMessages();
    int processMessagesCalls() const { return calls_; }

    // The length of a frame, the display's refresh period; a change applies from the position on
    // screen on. Zero turns the pacing off (tests and the script driver run unpaced).
    void setFrameInterval(std::chrono::nanoseconds interval);
    std::chrono::nanoseconds frameInterval() const { return frameInterval_; }

    // Every handler has returned to the message loop: the next call of ProcessMessages starts a new
    // animation. Run() says so after each message it dispatches; code that dispatches messages
    // itself (tests, benchmarks) says so between two clicks.
    void handlersReturned() { grids_.clear(); }

    // Called at the start of every ProcessMessages with the number of that call, before anything is
    // processed: the seam through which the script driver delivers input in the middle of an animation.
    void setProcessMessagesHook(std::function<void(int call)> hook) { hook_ = std::move(hook); }

private:
    void stopDispatching();
    void waitForNextPosition(std::size_t level);
    bool dropNestedGrids(std::size_t level);
    FrameGrid *gridAt(std::size_t level);

    std::unique_ptr<FrameClock> clock_;
    bool terminated_ = false;
    int calls_ = 0;
    std::size_t depth_ = 0; // calls of ProcessMessages running, one inside the other
    std::chrono::nanoseconds frameInterval_ = defaultFrameInterval;
    // The running animations' grids, by the depth of the calls that draw their positions.
    std::deque<std::optional<FrameGrid>> grids_;
    std::function<void(int)> hook_;
};

} // namespace platform
