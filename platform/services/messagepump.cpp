#include "messagepump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

MessagePump::MessagePump(QObject *parent) : QObject(parent) {}

void MessagePump::Run()
{
    // Not QCoreApplication::exec(): quitting that would also end every nested event loop at once,
    // cutting short the animation that is running. Here the flag is only looked at when the
    // outermost dispatch returns, that is when the handler that asked to close has finished.
    while (!terminated_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void MessagePump::Terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void MessagePump::ProcessMessages()
{
    ++calls_;
    if (terminated_)
        return;
    if (hook_)
        hook_(calls_);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    waitForFrameEnd();
    lastReturn_ = clock_();
}

void MessagePump::waitForFrameEnd()
{
    if (frameInterval_ <= std::chrono::nanoseconds::zero() || !lastReturn_)
        return;
    // Measured from the previous return, so that what the handler did between two calls counts
    // towards the frame; a step that took longer than a frame is not held back any further.
    const Clock::time_point frameEnd = *lastReturn_ + frameInterval_;
    if (terminated_ || clock_() >= frameEnd)
        return;
    if (waiter_)
        waiter_(frameEnd);
    else
        processMessagesUntil(frameEnd);
}

void MessagePump::processMessagesUntil(Clock::time_point frameEnd)
{
    // Clicks that arrive meanwhile are handled at once, nested here, as during the step itself.
    for (Clock::time_point now = clock_(); now < frameEnd && !terminated_; now = clock_()) {
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(frameEnd - now);
        QEventLoop frame;
        QTimer::singleShot(remaining, Qt::PreciseTimer, &frame, &QEventLoop::quit);
        frame.exec();
    }
}

} // namespace platform
