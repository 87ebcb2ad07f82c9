#include "messagepump.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = platform::MessagePump::Clock;

// A clock that moves only when told, and a waiter that records each wait and lets the time pass.
class PacedPump : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pump.setFrameInterval(16ms);
        pump.setClock([this] { return now; });
        pump.setFrameWaiter([this](Clock::time_point frameEnd) {
            waits.push_back(frameEnd - now);
            now = frameEnd;
        });
    }

    platform::MessagePump pump;
    Clock::time_point now{};
    std::vector<Clock::duration> waits;
};

TEST_F(PacedPump, TheFirstCallDoesNotWait)
{
    pump.ProcessMessages();
    EXPECT_TRUE(waits.empty());
}

TEST_F(PacedPump, AQuickStepIsHeldUntilAFrameHasPassedSinceThePreviousReturn)
{
    pump.ProcessMessages();
    now += 5ms; // the step: one needle drawn
    pump.ProcessMessages();
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0], 11ms);
    now += 1ms;
    pump.ProcessMessages();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[1], 15ms);
}

TEST_F(PacedPump, AStepThatTookAFrameOrLongerIsNotHeldBack)
{
    pump.ProcessMessages();
    now += 16ms;
    pump.ProcessMessages();
    now += 40ms;
    pump.ProcessMessages();
    EXPECT_TRUE(waits.empty());
}

TEST_F(PacedPump, TheFrameCountsFromThePreviousReturnNotFromAFixedSchedule)
{
    pump.ProcessMessages();
    now += 40ms; // a slow step: the frame that began at 0 ms, and the two after it, are over
    pump.ProcessMessages();
    EXPECT_TRUE(waits.empty());
    now += 5ms;
    pump.ProcessMessages();
    // 16 ms after the previous return at 40 ms; a schedule of frames 16 ms apart from 0 ms would wait
    // only until 48 ms.
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0], 11ms);
}

TEST_F(PacedPump, AfterTerminateItNeitherWaitsNorProcessesNorCallsTheHook)
{
    int hookCalls = 0;
    pump.setProcessMessagesHook([&](int) { ++hookCalls; });
    pump.ProcessMessages();
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    pump.Terminate();
    for (int i = 0; i < 5; ++i)
        pump.ProcessMessages();
    EXPECT_TRUE(waits.empty());
    EXPECT_FALSE(handled);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(pump.processMessagesCalls(), 6) << "each step is still counted";
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
}

TEST_F(PacedPump, ATerminateDuringAWaitEndsTheWaitAndEveryLaterStepRunsUnpaced)
{
    pump.ProcessMessages();
    pump.setFrameWaiter([this](Clock::time_point frameEnd) {
        waits.push_back(frameEnd - now);
        pump.Terminate(); // Esc typed while the step is on screen
        now = frameEnd;
    });
    now += 1ms;
    pump.ProcessMessages();
    for (int i = 0; i < 100; ++i) {
        now += 1ms;
        pump.ProcessMessages();
    }
    EXPECT_EQ(waits.size(), 1u);
}

TEST_F(PacedPump, FrameIntervalZeroNeverWaits)
{
    pump.setFrameInterval(0ns);
    for (int i = 0; i < 10; ++i)
        pump.ProcessMessages();
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(pump.processMessagesCalls(), 10);
}

TEST_F(PacedPump, ANestedAnimationInsideAWaitPacesItselfAndTheOuterStepDoesNotWaitAgain)
{
    pump.ProcessMessages();
    int nestedSteps = 0;
    pump.setFrameWaiter([&](Clock::time_point frameEnd) {
        waits.push_back(frameEnd - now);
        if (nestedSteps == 0) {
            // A click during the outer wait starts a three-step animation of its own.
            for (nestedSteps = 1; nestedSteps <= 3; ++nestedSteps)
                pump.ProcessMessages();
        }
        now = std::max(now, frameEnd);
    });
    now += 2ms;
    pump.ProcessMessages();
    // The outer wait, then a frame for each nested step; the outer step, whose frame is long over when
    // the nested animation returns, is not held any further.
    EXPECT_EQ(pump.processMessagesCalls(), 5);
    EXPECT_EQ(waits.size(), 4u);
}

// The real waiter, on the real clock: messages that arrive while it waits are handled before it
// returns. Nothing here depends on how long the wait takes.
TEST(MessagePumpWait, HandlesMessagesThatArriveWhileItWaits)
{
    platform::MessagePump pump;
    pump.setFrameInterval(50ms);
    pump.ProcessMessages();
    // Due well inside the frame the second call waits for.
    bool handled = false;
    QTimer::singleShot(10ms, [&] { handled = true; });
    pump.ProcessMessages();
    EXPECT_TRUE(handled);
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
