#pragma once

// The time of a display server played by a test, and the clocks around the display's clock under test:
// the system clock it falls back on, and one that notes what the message pump waited.

#include "frameclock.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct FakeTime
{
    platform::FrameClock::Clock::time_point now{std::chrono::seconds(1000)};
};

// The system clock, which a display's clock falls back on: its waits end at their moment. What the
// display server sends meanwhile is let through by `passing`, when set, as the event loop would.
class FakeSystemClock final : public platform::FrameClock
{
public:
    explicit FakeSystemClock(FakeTime &time) : time_(time) {}
    Clock::time_point now() override { return time_.now; }
    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        ++waits;
        if (stop())
            return;
        if (passing)
            passing(due);
        time_.now = std::max(time_.now, due);
    }
    int waits = 0;
    std::function<void(Clock::time_point until)> passing;

private:
    FakeTime &time_;
};

// Passes every call on to the clock under test and notes when each of the pump's waits ended, and what
// the first position of each animation was told.
class NotingClock final : public platform::FrameClock
{
public:
    NotingClock(std::unique_ptr<platform::FrameClock> paced, FakeTime &time) : paced_(std::move(paced)), time_(time) {}
    Clock::time_point now() override { return paced_->now(); }
    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        paced_->waitUntil(due, stop);
        waitsEnded.push_back(time_.now);
    }
    void setFrame(std::chrono::nanoseconds f) override { paced_->setFrame(f); }
    std::optional<Clock::time_point> awaitFrameStart() override
    {
        const std::optional<Clock::time_point> began = paced_->awaitFrameStart();
        starts.push_back({time_.now, began});
        return began;
    }

    struct Start
    {
        Clock::time_point returned;
        std::optional<Clock::time_point> told;
    };
    std::vector<Clock::time_point> waitsEnded;
    std::vector<Start> starts;

private:
    std::unique_ptr<platform::FrameClock> paced_;
    FakeTime &time_;
};
