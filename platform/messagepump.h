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
    static constexpr std::chrono::nanoseconds defaultFrameInterval{std::chrono::nanoseconds(1'000'000'000) / 60};

    explicit MessagePump(QObject *parent = nullptr);

    // Returns once Terminate() has been called and control is back at the outermost level.
    void Run();
    // Marks the program for termination. Handlers that are running go on to their end first.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Processes every pending message, then, when the previous call returned less than a frame ago,
    // keeps processing messages as they arrive until that frame is over.
    void ProcessMessages();
    int processMessagesCalls() const { return calls_; }

    // Zero turns the pacing off (tests and the script driver run unpaced).
    void setFrameInterval(std::chrono::nanoseconds interval) { frameInterval_ = interval; }
    std::chrono::nanoseconds frameInterval() const { return frameInterval_; }

    // Called at the start of every ProcessMessages with the number of that call, before anything is
    // processed: the seam through which the script driver delivers input in the middle of an animation.
    void setProcessMessagesHook(std::function<void(int call)> hook) { hook_ = std::move(hook); }

signals:
    void terminationRequested();

private:
    void waitForFrameEnd();

    bool terminated_ = false;
    int calls_ = 0;
    std::chrono::nanoseconds frameInterval_ = defaultFrameInterval;
    std::optional<Clock::time_point> lastReturn_;
    std::function<void(int)> hook_;
};

} // namespace platform
