#include "frameclock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Qt's precise timers count whole milliseconds and its event loop polls in them: the timer is set to
// fire this much before the moment, and what is left is slept out.
constexpr auto timerEarly = 2ms;

class SystemFrameClock final : public FrameClock
{
public:
    SystemFrameClock()
    {
        // One timer for every wait, nested ones included: each wait sets it anew before it blocks.
        wakeUp_.setSingleShot(true);
        wakeUp_.setTimerType(Qt::PreciseTimer);
    }

    Clock::time_point now() override { return Clock::now(); }

    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        while (!stop()) {
            const auto left = due - Clock::now();
            if (left <= Clock::duration::zero())
                break;
            if (left <= timerEarly) {
                // Too short for Qt's timers to hit: what has arrived is handled, and the rest slept.
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                if (stop())
                    break;
                // Asked again after each sleep: MinGW's sleeps count whole milliseconds, rounded down,
                // and one of less than a millisecond returns at once.
                while (Clock::now() < due)
                    std::this_thread::sleep_until(due);
                break;
            }
            wakeUp_.start(std::chrono::duration_cast<std::chrono::milliseconds>(left - timerEarly) + 1ms);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        wakeUp_.stop();
    }

private:
    QTimer wakeUp_;
};

} // namespace

std::unique_ptr<FrameClock> makeSystemFrameClock()
{
    return std::make_unique<SystemFrameClock>();
}

} // namespace platform
