#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace platform {

// The program's message loop, shaped the way its handlers rely on it: Run() dispatches messages until
// Terminate() has been asked for *and* the handler that asked has returned, and ProcessMessages() lets
// pending messages through in the middle of a handler, which is how every animation shows its steps.
class MessagePump : public QObject
{
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::nanoseconds defaultFrameInterval{std::chrono::nanoseconds(1'000'000'000) /
                                                                   60};

    explicit MessagePump(QObject *parent = nullptr);

    // Returns once Terminate() has been called and control is back at the outermost level.
    void Run();
    // Marks the program for termination. Handlers that are running go on to their end first.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Processes every pending message, then, when the previous call returned less than a frame ago,
    // keeps processing messages as they arrive until that frame is over: each step of an animation
    // stays on screen for a frame. A step that took a frame or longer is not held back.
    // Once Terminate() has been asked for it returns at once, processing nothing: the animations
    // still running then finish their remaining steps unpaced and unpainted, and the window closes
    // as soon as the outermost handler has returned, however many were nested.
    void ProcessMessages();
    int processMessagesCalls() const { return calls_; }

    // Zero turns the pacing off (tests and the script driver run unpaced).
    void setFrameInterval(std::chrono::nanoseconds interval) { frameInterval_ = interval; }

    // Called at the start of every ProcessMessages with the number of that call, before anything is
    // processed: the seam through which the script driver delivers input in the middle of an animation.
    void setProcessMessagesHook(std::function<void(int call)> hook) { hook_ = std::move(hook); }

    // Seams for the pacing tests: where the time comes from, and how the rest of a frame is waited
    // for (by default, by processing messages as they arrive until `frameEnd`).
    void setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }
    void setFrameWaiter(std::function<void(Clock::time_point frameEnd)> waiter)
    {
        waiter_ = std::move(waiter);
    }

private:
    void waitForFrameEnd();
    void processMessagesUntil(Clock::time_point frameEnd);

    bool terminated_ = false;
    int calls_ = 0;
    std::chrono::nanoseconds frameInterval_ = defaultFrameInterval;
    std::optional<Clock::time_point> lastReturn_;
    std::function<void(int)> hook_;
    std::function<Clock::time_point()> clock_ = [] { return Clock::now(); };
    std::function<void(Clock::time_point)> waiter_;
};

} // namespace platform
