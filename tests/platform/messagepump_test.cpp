#include "messagepump.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = platform::MessagePump::Clock;
using Duration = std::chrono::nanoseconds;

// A clock that moves only when told. A wait lets the time pass to its moment, unless it is stopped;
// `during`, when set, runs inside the wait first, as a message handled there would.
class FakeClock final : public platform::FrameClock
{
public:
    Clock::time_point now() override { return time; }
    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        ++waits;
        if (stop())
            return;
        if (during) {
            // Taken out first: what it does may wait in turn.
            auto handler = std::exchange(during, {});
            handler();
            if (stop())
                return;
        }
        time = std::max(time, due);
    }
    void setFrame(std::chrono::nanoseconds frame) override { frames.push_back(frame); }
    std::optional<Clock::time_point> awaitFrameStart() override
    {
        framesAwaited.push_back(time);
        if (!frameStartsAfter)
            return std::nullopt;
        time += *frameStartsAfter;
        return time;
    }

    Clock::time_point time{};
    int waits = 0;
    std::function<void()> during;
    std::vector<Duration> frames;                  // as the pump told them
    std::vector<Clock::time_point> framesAwaited; // when an animation's first position awaited a frame
    std::optional<Duration> frameStartsAfter;     // a display's clock: how long until its next frame
};

struct PumpWithFakeClock
{
    explicit PumpWithFakeClock(Duration frame)
    {
        auto owned = std::make_unique<FakeClock>();
        clock = owned.get();
        pump = std::make_unique<platform::MessagePump>(std::move(owned));
        pump->setFrameInterval(frame);
    }

    // One position of an animation: the handler works for `cost`, then lets messages through.
    // Returns when the position was drawn, in milliseconds since the clock's start.
    double step(Duration cost)
    {
        clock->time += cost;
        const double drawn = milliseconds(clock->time);
        pump->ProcessMessages();
        return drawn;
    }

    static double milliseconds(Clock::time_point t)
    {
        return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
    }

    FakeClock *clock = nullptr;
    std::unique_ptr<platform::MessagePump> pump;
};

// An animation of as many positions as `costs` has, each step taking its cost before it lets messages
// through: when each position was drawn, and when the last one's frame ended.
struct Row
{
    std::string name;
    Duration frame;
    std::vector<Duration> costs;
    std::vector<double> drawnAt;                                // ms
    double lastFrameEnds;                                       // ms
    std::optional<std::pair<int, Duration>> frameChangeAfter{}; // during the wait after that position
};

std::ostream &operator<<(std::ostream &out, const Row &row)
{
    return out << row.name;
}

class AnimationPacing : public ::testing::TestWithParam<Row>
{
};

TEST_P(AnimationPacing, DrawsEachPositionOnTheGrid)
{
    const Row &row = GetParam();
    PumpWithFakeClock fixture(row.frame);
    std::vector<double> drawn;
    for (std::size_t i = 0; i < row.costs.size(); ++i) {
        if (row.frameChangeAfter && std::size_t(row.frameChangeAfter->first) == i) {
            const Duration newFrame = row.frameChangeAfter->second;
            fixture.clock->during = [&fixture, newFrame] { fixture.pump->setFrameInterval(newFrame); };
        }
        drawn.push_back(fixture.step(row.costs[i]));
    }
    ASSERT_EQ(drawn.size(), row.drawnAt.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i], row.drawnAt[i], 1e-6) << "position " << i;
    EXPECT_NEAR(PumpWithFakeClock::milliseconds(fixture.clock->time), row.lastFrameEnds, 1e-6);

    // Whatever happened, no position was replaced before it had been on screen for the least share
    // of a frame: none falls between two frames.
    Duration frame = row.frame;
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
        if (row.frameChangeAfter && std::size_t(row.frameChangeAfter->first) == i)
            frame = std::min(frame, row.frameChangeAfter->second);
        const double least =
            std::chrono::duration<double, std::milli>(frame).count() * platform::FrameGrid::minimumHold;
        EXPECT_GE(drawn[i + 1] - drawn[i], least - 1e-6) << "position " << i;
    }
}

std::vector<Duration> costs(std::initializer_list<int> ms)
{
    std::vector<Duration> out;
    for (int m : ms)
        out.push_back(std::chrono::milliseconds(m));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Grid, AnimationPacing,
    ::testing::Values(
        // The first position is held for a whole frame; each step's cost is made up within its frame.
        Row{"OnTime", 10ms, costs({1, 1, 1, 1, 1}), {1, 12, 22, 32, 42}, 51},
        Row{"TheFirstPositionIsHeldAWholeFrame", 16ms, costs({3, 0}), {3, 19}, 35},
        Row{"StepsThatTakeAThirdOfAFrameKeepTheGrid", 10ms, costs({1, 3, 3, 3}), {1, 14, 24, 34}, 41},
        // 20 ms late at position 2: each wait after it is shortened to 0.6 of a frame until position 9
        // is on the grid again; position 1 was on screen while position 2 was late.
        Row{"ALateStepIsCaughtUp",
            10ms,
            costs({1, 1, 21, 1, 1, 1, 1, 1, 1, 1}),
            {1, 12, 42, 49, 56, 63, 70, 77, 84, 92},
            101},
        // Three frames late: every later position comes 0.6 of a frame after the one before it, and
        // the grid is met at the end.
        Row{"ALongStallIsCaughtUpWithoutSkippingAPosition",
            10ms,
            costs({0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
            {0, 40, 46, 52, 58, 64, 70, 76, 82, 90, 100},
            110},
        // The refresh rate changes while position 2 is on screen: it keeps its frame of 10 ms, the
        // positions after it are 20 ms apart.
        Row{"ARefreshChangeMidAnimation",
            10ms,
            costs({1, 1, 0, 1, 1, 1}),
            {1, 12, 21, 32, 52, 72},
            91,
            std::pair<int, Duration>{2, 20ms}},
        Row{"AFasterRefreshMidAnimation",
            20ms,
            costs({0, 0, 0, 0, 0}),
            {0, 20, 40, 47, 54},
            61,
            std::pair<int, Duration>{1, 7ms}}),
    [](const ::testing::TestParamInfo<Row> &info) { return info.param.name; });

TEST(AnimationPacing, ANewAnimationAfterTheHandlersReturnedStartsItsOwnGridAndHoldsItsFirstPosition)
{
    PumpWithFakeClock fixture(10ms);
    fixture.step(0ms);
    fixture.step(0ms);
    fixture.pump->handlersReturned();
    fixture.clock->time += 1000ms; // the pupil reads the meters, then clicks again
    const double first = fixture.step(0ms);
    const double second = fixture.step(0ms);
    EXPECT_DOUBLE_EQ(second - first, 10.0) << "neither hurried to make up the pause nor left unheld";
}

TEST(AnimationPacing, ANestedAnimationInsideAWaitPacesItselfAndTheOuterGoesOnFromItsEnd)
{
    PumpWithFakeClock fixture(10ms);
    std::vector<double> nested;
    fixture.step(1ms); // outer position 0 at 1 ms
    // A click during the wait after position 1 starts a three-position animation of its own.
    fixture.clock->during = [&] {
        for (int i = 0; i < 3; ++i)
            nested.push_back(fixture.step(1ms));
    };
    const double outer1 = fixture.step(1ms);
    const double outer2 = fixture.step(0ms);
    const double outer3 = fixture.step(0ms);
    EXPECT_DOUBLE_EQ(outer1, 12);
    // Inside the wait, from 12 ms on: the nested positions on a grid of their own, the first held whole.
    EXPECT_EQ(nested, (std::vector<double>{13, 24, 34}));
    // The nested animation's last position had its frame (until 43 ms); the outer one goes on at once,
    // and from there on a fresh grid, not hurrying to make up the time the nested one took.
    EXPECT_DOUBLE_EQ(outer2, 43);
    EXPECT_DOUBLE_EQ(outer3, 53);
    EXPECT_EQ(fixture.pump->processMessagesCalls(), 7);
}

// The outer animation starts its grid again once, from the position after the nested one, and keeps that
// grid: a step of its own that is late later on is made up for, as on any grid.
TEST(AnimationPacing, AfterANestedAnimationTheOuterKeepsItsNewGrid)
{
    PumpWithFakeClock fixture(10ms);
    fixture.step(0ms); // at 0
    fixture.clock->during = [&] { // during the wait after the position at 10: positions at 10 and 20
        fixture.step(0ms);
        fixture.step(0ms);
    };
    fixture.step(0ms);
    std::vector<double> outer;
    outer.push_back(fixture.step(0ms)); // the new grid starts here, when the nested one's last frame ended
    outer.push_back(fixture.step(5ms)); // 5 ms late
    outer.push_back(fixture.step(0ms)); // held the least share of a frame, then on the grid again
    outer.push_back(fixture.step(0ms));
    EXPECT_EQ(outer, (std::vector<double>{30, 45, 51, 60}));
}

TEST(AnimationPacing, ANestedClickThatDrawsNoAnimationLeavesTheOuterOnItsGrid)
{
    PumpWithFakeClock fixture(10ms);
    fixture.step(0ms);
    bool handled = false;
    fixture.clock->during = [&] { handled = true; }; // the key opened: needles at rest, no steps
    const double second = fixture.step(0ms);
    const double third = fixture.step(0ms);
    EXPECT_TRUE(handled);
    EXPECT_DOUBLE_EQ(second, 10);
    EXPECT_DOUBLE_EQ(third, 20);
}

TEST(AnimationPacing, NestedClicksTwoDeepEachPaceTheirOwnAndAllEnd)
{
    PumpWithFakeClock fixture(10ms);
    std::vector<double> inner;
    fixture.step(0ms);
    fixture.clock->during = [&] {
        fixture.step(0ms);
        fixture.clock->during = [&] {
            for (int i = 0; i < 2; ++i)
                inner.push_back(fixture.step(0ms));
        };
        fixture.step(0ms);
    };
    fixture.step(0ms);
    const double after = fixture.step(0ms);
    EXPECT_EQ(inner.size(), 2u);
    EXPECT_DOUBLE_EQ(inner[1] - inner[0], 10.0);
    EXPECT_GE(after, inner[1] + 10.0) << "the innermost animation's last position had its frame";
    EXPECT_EQ(fixture.pump->processMessagesCalls(), 7);
}

TEST(AnimationPacing, EachAnimationsFirstPositionAloneAwaitsTheDisplaysFrame)
{
    PumpWithFakeClock fixture(10ms);
    fixture.step(0ms);
    fixture.clock->during = [&] { // a nested click's animation of two positions
        fixture.step(0ms);
        fixture.step(0ms);
    };
    fixture.step(0ms);
    fixture.step(0ms);
    fixture.pump->handlersReturned();
    fixture.step(0ms); // the next click's animation
    EXPECT_EQ(fixture.clock->framesAwaited,
              (std::vector<Clock::time_point>{Clock::time_point{}, Clock::time_point{10ms}, Clock::time_point{40ms}}))
        << "the outer, the nested and the next animation, each before its first position only";
}

TEST(AnimationPacing, OnADisplaysClockTheGridStartsWithTheFrameTheFirstPositionWasDrawnIn)
{
    PumpWithFakeClock fixture(10ms);
    fixture.clock->frameStartsAfter = 4ms;
    const double first = fixture.step(1ms); // clicked at 1 ms; the frame begins at 5 ms
    const double second = fixture.step(3ms); // a position that takes 3 ms to draw
    const double third = fixture.step(0ms);
    EXPECT_DOUBLE_EQ(first, 1);
    EXPECT_DOUBLE_EQ(second - 3, 15) << "the frame after the first, not a frame after its drawing ended";
    EXPECT_DOUBLE_EQ(third, 25);
}

TEST(AnimationPacing, OnADisplaysClockAFirstPositionThatTakesFramesToDrawStartsTheGridWhereItsDrawingEnded)
{
    // The frame begins at 5 ms; frames are 10 ms. What the first position's repaint takes, and when the
    // second position is due: a frame after the frame in which that repaint ended, not at once to make
    // up for frames the first one never had (two positions would then fall into one frame).
    const std::vector<std::pair<Duration, double>> cases{{3ms, 15}, {12ms, 25}, {22ms, 35}, {40ms, 55}};
    for (const auto &[repaint, secondDue] : cases) {
        PumpWithFakeClock fixture(10ms);
        fixture.clock->frameStartsAfter = 4ms;
        fixture.clock->time = Clock::time_point(1ms); // clicked
        QTimer::singleShot(0, [&fixture, repaint = repaint] { fixture.clock->time += repaint; });
        fixture.pump->ProcessMessages();
        const double second = fixture.step(0ms);
        const double third = fixture.step(0ms);
        EXPECT_DOUBLE_EQ(second, secondDue) << "first repaint " << repaint.count() << " ns";
        EXPECT_DOUBLE_EQ(third, secondDue + 10) << "first repaint " << repaint.count() << " ns";
    }
}

// A display's clock as a server's frame notifications make it: frames begin every `frame`; a wait
// ends as the frame nearest its moment begins, which may be a little before the moment, and never at
// a frame a wait ended at before; an animation's first position awaits the next frame, whose answer
// comes `answerLate` after the frame began, with the time it came rather than the frame's start.
class FakeDisplayClock final : public platform::FrameClock
{
public:
    FakeDisplayClock(Duration frame, Duration answerLate) : frame_(frame), answerLate_(answerLate) {}

    Clock::time_point now() override { return time; }
    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        if (stop())
            return;
        const long nearest = long(std::llround(std::chrono::duration<double>(due.time_since_epoch()) / frame_));
        lastFrame_ = std::max(nearest, lastFrame_ + 1);
        time = std::max(time, Clock::time_point(lastFrame_ * frame_));
    }
    std::optional<Clock::time_point> awaitFrameStart() override
    {
        lastFrame_ = firstFrame = time.time_since_epoch() / frame_ + 1;
        time = Clock::time_point(lastFrame_ * frame_ + answerLate_);
        return time;
    }
    long frameOf(Clock::time_point t) const { return long(t.time_since_epoch() / frame_); }

    Clock::time_point time{};
    long firstFrame = -1; // the frame the animation's first position was drawn in

private:
    Duration frame_;
    Duration answerLate_;
    long lastFrame_ = -1;
};

TEST(AnimationPacing, OnADisplaysClockEachPositionHasTheNextFrameThoughTheFrameBeganBeforeItsMoment)
{
    for (const Duration late : {Duration(0), Duration(100us), Duration(900us), Duration(3ms)}) {
        for (const Duration frame : {Duration(20ms), Duration(16'666'667ns), Duration(6'944'444ns)}) {
            auto owned = std::make_unique<FakeDisplayClock>(frame, late);
            FakeDisplayClock *clock = owned.get();
            platform::MessagePump pump(std::move(owned));
            pump.setFrameInterval(frame);
            clock->time = Clock::time_point(5ms); // clicked
            std::vector<long> frames;
            for (int i = 0; i < 40; ++i) {
                clock->time += 300us; // the step's own work
                if (i > 0)
                    frames.push_back(clock->frameOf(clock->time)); // the position is drawn now
                pump.ProcessMessages();
                if (i == 0)
                    frames.push_back(clock->firstFrame);
            }
            for (std::size_t i = 1; i < frames.size(); ++i)
                ASSERT_EQ(frames[i] - frames[0], long(i))
                    << "position " << i << ", frame " << frame.count() << " ns, answered " << late.count()
                    << " ns late: one position a frame, none held two";
        }
    }
}

TEST(AnimationPacing, TheClockIsToldTheScreensFrameAndNoFrameWhenPacingIsOff)
{
    PumpWithFakeClock fixture(10ms);
    fixture.pump->setFrameInterval(20ms);
    fixture.pump->setFrameInterval(0ns);
    fixture.step(0ms);
    EXPECT_EQ(fixture.clock->frames, (std::vector<Duration>{platform::MessagePump::defaultFrameInterval, 10ms, 20ms}));
    EXPECT_TRUE(fixture.clock->framesAwaited.empty()) << "unpaced steps await nothing";

    auto next = std::make_unique<FakeClock>();
    FakeClock *clock = next.get();
    fixture.pump->setFrameInterval(15ms);
    fixture.pump->setClock(std::move(next));
    EXPECT_EQ(clock->frames, (std::vector<Duration>{15ms})) << "a clock given later learns the frame at once";
}

TEST(MessagePumpTermination, ACloseDuringAWaitEndsTheWaitAndEveryLaterStepRunsUnpaced)
{
    PumpWithFakeClock fixture(10ms);
    fixture.step(0ms);
    fixture.clock->during = [&] { fixture.pump->Terminate(); }; // Esc typed while a position is on screen
    const double stoppedAt = fixture.step(1ms);
    const int waits = fixture.clock->waits;
    for (int i = 0; i < 100; ++i)
        fixture.step(0ms);
    EXPECT_EQ(fixture.clock->waits, waits) << "no step after the close waits";
    EXPECT_DOUBLE_EQ(PumpWithFakeClock::milliseconds(fixture.clock->time), stoppedAt)
        << "the wait that was running ended at once";
    EXPECT_EQ(fixture.pump->processMessagesCalls(), 102);
}

TEST(MessagePumpTermination, AfterTerminateItNeitherWaitsNorProcessesNorCallsTheHook)
{
    PumpWithFakeClock fixture(16ms);
    int hookCalls = 0;
    fixture.pump->setProcessMessagesHook([&](int) { ++hookCalls; });
    fixture.step(0ms);
    const int waits = fixture.clock->waits;
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    fixture.pump->Terminate();
    for (int i = 0; i < 5; ++i)
        fixture.pump->ProcessMessages();
    EXPECT_EQ(fixture.clock->waits, waits);
    EXPECT_FALSE(handled);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(fixture.pump->processMessagesCalls(), 6) << "each step is still counted";
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
}

TEST(MessagePumpTermination, FrameIntervalZeroNeverWaits)
{
    PumpWithFakeClock fixture(0ns);
    for (int i = 0; i < 10; ++i)
        fixture.step(0ms);
    EXPECT_EQ(fixture.clock->waits, 0);
    EXPECT_EQ(fixture.pump->processMessagesCalls(), 10);
}

TEST(MessagePumpTermination, PacingTurnedOffDuringAWaitEndsIt)
{
    PumpWithFakeClock fixture(10ms);
    fixture.step(0ms);
    fixture.clock->during = [&] { fixture.pump->setFrameInterval(0ns); };
    fixture.step(0ms);
    const int waits = fixture.clock->waits;
    fixture.step(0ms);
    EXPECT_EQ(fixture.clock->waits, waits);
    EXPECT_DOUBLE_EQ(PumpWithFakeClock::milliseconds(fixture.clock->time), 10);
}

// The real clock: messages that arrive while it waits are handled before it returns, and it returns
// no earlier than the position is due. Nothing here depends on how long anything takes.
TEST(MessagePumpWait, HandlesMessagesThatArriveWhileItWaitsAndReturnsNoEarlierThanTheFrame)
{
    platform::MessagePump pump;
    pump.setFrameInterval(50ms);
    pump.ProcessMessages();
    const Clock::time_point firstReturned = Clock::now();
    bool handled = false;
    QTimer::singleShot(10ms, [&] { handled = true; });
    pump.ProcessMessages();
    EXPECT_TRUE(handled);
    EXPECT_GE(Clock::now() - firstReturned, 0ms);
    const Clock::time_point before = Clock::now();
    pump.ProcessMessages();
    EXPECT_GE(Clock::now() - before, 50ms * platform::FrameGrid::minimumHold)
        << "a position is never replaced before the least share of a frame";
}

TEST(MessagePumpWait, AWaitShorterThanQtsTimersResolveStillEndsAtItsMoment)
{
    auto clock = platform::makeSystemFrameClock();
    for (const Duration wait : {Duration(300us), Duration(1500us), Duration(2500us)}) {
        const Clock::time_point due = Clock::now() + wait;
        clock->waitUntil(due, [] { return false; });
        EXPECT_GE(Clock::now(), due) << wait.count() << " ns";
    }
}

TEST(MessagePumpHook, SeesEveryCallWithItsNumberBeforeAnythingIsProcessed)
{
    platform::MessagePump pump;
    pump.setFrameInterval(0ns);
    std::vector<int> seen;
    bool posted = false;
    pump.setProcessMessagesHook([&](int call) {
        seen.push_back(call);
        if (call == 2)
            QTimer::singleShot(0, [&] { posted = true; });
    });
    pump.ProcessMessages();
    pump.ProcessMessages();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(posted) << "what the hook sends is processed by the same call";
}

} // namespace
