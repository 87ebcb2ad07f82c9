// The Wayland compositor's clock with the compositor played by the test: frames of its own length, each
// taking the window's latest commit and answering the callbacks asked for with it, on time, late or not
// at all, and a system clock that moves only when waited on. Each position is painted and committed as
// the message pump lets messages through, as Qt does; what the pump waited is read through the clock.

#include "fakeframeclocks.h"
#include "frameclock.h"
#include "messagepump.h"
#include "wayland/compositorframeclock.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = platform::FrameClock::Clock;
using Duration = std::chrono::nanoseconds;

// The screen's frame, as the program is told it.
constexpr Duration screenFrame{16'666'667};

// The compositor's frames begin `frame` apart; each takes the window's latest commit, and the callbacks
// asked for with it and with the commits it replaced reach the program `latency` after the frame began.
// While `showsWindow` is false (a minimised window) no frame takes the window.
class FakeCompositor final : public platform::CompositorLink
{
public:
    explicit FakeCompositor(FakeTime &time) : time_(time), firstFrame_(time.now + 3ms) {}

    Clock::time_point now() override { return time_.now; }

    bool requestFrame(std::uint64_t serial) override
    {
        nextCommit_.push_back(serial);
        return true;
    }

    void handleMessagesUntil(Clock::time_point deadline) override { advance(deadline); }

    void blockUntil(Clock::time_point deadline, const std::function<bool()> &done) override
    {
        while (!done() && time_.now < deadline)
            advance(deadline);
    }

    // Qt commits what a round of the event loop painted.
    void commit()
    {
        Commit c{time_.now, std::nullopt, nextCommit_.size()};
        if (showsWindow) {
            c.takenBy = frameAt(time_.now) + 1;
            for (std::uint64_t serial : nextCommit_)
                pending_.push_back({startOf(*c.takenBy) + latency, serial});
        }
        nextCommit_.clear();
        commits.push_back(c);
    }

    // The program's event loop between two clicks: the answers arrive as they come.
    void idle(Duration time)
    {
        const Clock::time_point until = time_.now + time;
        while (time_.now < until)
            advance(until);
    }

    std::uint64_t frameAt(Clock::time_point t) const { return std::uint64_t((t - firstFrame_) / frame); }
    Clock::time_point startOf(std::uint64_t n) const { return firstFrame_ + std::int64_t(n) * frame; }

    struct Commit
    {
        Clock::time_point at;
        std::optional<std::uint64_t> takenBy; // the compositor's frame that took it
        std::size_t callbacks;                // asked for with it
    };
    std::vector<Commit> commits;
    Duration frame = screenFrame;
    Duration latency = 100us;
    bool showsWindow = true;

private:
    struct Answer
    {
        Clock::time_point arrives;
        std::uint64_t serial;
    };

    // To the first answer due by `deadline`, or to the deadline.
    void advance(Clock::time_point deadline)
    {
        const auto first = std::min_element(pending_.begin(), pending_.end(),
                                            [](const Answer &a, const Answer &b) { return a.arrives < b.arrives; });
        if (first == pending_.end() || first->arrives > deadline) {
            time_.now = std::max(time_.now, deadline);
            return;
        }
        time_.now = std::max(time_.now, first->arrives);
        std::vector<Answer> arrived;
        for (auto it = pending_.begin(); it != pending_.end();)
            if (it->arrives <= time_.now) {
                arrived.push_back(*it);
                it = pending_.erase(it);
            } else {
                ++it;
            }
        for (const Answer &a : arrived)
            answered(a.serial, a.arrives);
    }

    FakeTime &time_;
    Clock::time_point firstFrame_;
    std::vector<std::uint64_t> nextCommit_; // the callbacks asked for since the last commit
    std::vector<Answer> pending_;
};

// The clock with a compositor of the test's own; the pump told the screen's frame.
struct CompositorBench
{
    explicit CompositorBench(const std::function<void(FakeCompositor &)> &configure = {})
    {
        auto ownedCompositor = std::make_unique<FakeCompositor>(time);
        compositor = ownedCompositor.get();
        if (configure)
            configure(*compositor);
        auto ownedSystem = std::make_unique<FakeSystemClock>(time);
        system = ownedSystem.get();
        system->passing = [this](Clock::time_point until) { compositor->idle(until - time.now); };
        auto noting = std::make_unique<NotingClock>(
            platform::makeCompositorFrameClock(std::move(ownedCompositor), std::move(ownedSystem)), time);
        clock = noting.get();
        pump = std::make_unique<platform::MessagePump>(std::move(noting));
        pump->setFrameInterval(screenFrame);
        compositor->idle(100ms);
    }

    // A round of the event loop that paints the window: several widgets, one commit.
    void paintRound()
    {
        compositor->roundBegan();
        for (int widget = 0; widget < 3; ++widget)
            compositor->painted();
        compositor->commit();
    }

    // A click: the button is shown pressed, then its animation of `positions` steps, each taking `cost`
    // and painted as the pump lets messages through. The commits of the positions.
    std::vector<FakeCompositor::Commit> click(int positions, Duration cost = 2ms, Duration pressedFor = 0ms)
    {
        paintRound();
        compositor->idle(pressedFor);
        const std::size_t first = compositor->commits.size();
        for (int i = 0; i < positions; ++i) {
            time.now += cost;
            QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { paintRound(); }, Qt::QueuedConnection);
            pump->ProcessMessages();
        }
        pump->handlersReturned();
        return {compositor->commits.begin() + std::ptrdiff_t(first), compositor->commits.end()};
    }

    FakeTime time;
    FakeCompositor *compositor = nullptr;
    FakeSystemClock *system = nullptr;
    NotingClock *clock = nullptr;
    std::unique_ptr<platform::MessagePump> pump;
};

struct CompositorRow
{
    std::string name;
    std::function<void(FakeCompositor &)> configure;
    std::uint64_t framesApart; // of the compositor's, between two positions
};

std::ostream &operator<<(std::ostream &out, const CompositorRow &row)
{
    return out << row.name;
}

class CompositorClockPacing : public ::testing::TestWithParam<CompositorRow>
{
};

TEST_P(CompositorClockPacing, EachPositionIsTakenByAFrameOfItsOwn)
{
    CompositorBench bench(GetParam().configure);
    for (int click = 0; click < 3; ++click) {
        const std::vector<FakeCompositor::Commit> commits = bench.click(40);
        ASSERT_EQ(commits.size(), 40u) << "a commit for each position";
        for (std::size_t i = 0; i < commits.size(); ++i) {
            ASSERT_TRUE(commits[i].takenBy) << "position " << i;
            if (i > 0) {
                EXPECT_EQ(*commits[i].takenBy, *commits[i - 1].takenBy + GetParam().framesApart)
                    << "click " << click << ", position " << i;
            }
        }
        bench.compositor->idle(std::chrono::milliseconds(150 + 37 * click));
    }
    for (const FakeCompositor::Commit &commit : bench.compositor->commits)
        EXPECT_EQ(commit.callbacks, 1u) << "one callback asked for each commit, however many widgets it painted";
}

INSTANTIATE_TEST_SUITE_P(
    Compositors, CompositorClockPacing,
    ::testing::Values(CompositorRow{"OnTime", {}, 1},
                      CompositorRow{"AnswersAFewMillisecondsLate", [](FakeCompositor &c) { c.latency = 5ms; }, 1},
                      // Headless Weston: a frame 16 ms after it repaints and repaints 7 ms before the next.
                      CompositorRow{"FramesLongerThanTheScreens", [](FakeCompositor &c) { c.frame = 25'300us; }, 1},
                      // Its answers come twice a frame of the screen's: each position still has one of those.
                      CompositorRow{"FramesHalfTheScreens", [](FakeCompositor &c) { c.frame = 8'333'333ns; }, 2}),
    [](const ::testing::TestParamInfo<CompositorRow> &info) { return info.param.name; });

// The button was shown pressed long before its animation began (a press held down): the frame that took
// it is long past and tells the animation's first position nothing.
TEST(CompositorClock, AnAnimationIsToldNoFrameLongPast)
{
    CompositorBench bench;
    for (const Duration pressedFor : {Duration(0ms), Duration(200ms), Duration(1s)}) {
        bench.click(5, 2ms, pressedFor);
        const NotingClock::Start &start = bench.clock->starts.back();
        if (start.told) {
            EXPECT_LE(start.returned - *start.told, screenFrame)
                << "pressed for " << pressedFor.count() / 1'000'000 << " ms: told of a frame "
                << std::chrono::duration<double, std::milli>(start.returned - *start.told).count() << " ms back";
        }
        bench.compositor->idle(100ms);
    }
}

// A window that no frame takes (minimised) is answered nothing: after a few waits in vain the system
// clock paces, a screen's frame a position, and follows the compositor again once it answers.
TEST(CompositorClock, WhenTheCompositorStopsAnsweringTheSystemClockPaces)
{
    CompositorBench bench;
    bench.compositor->showsWindow = false;
    const int positions = 40;
    const Clock::time_point began = bench.time.now;
    bench.click(positions);
    const double frames = std::chrono::duration<double>(bench.time.now - began) / screenFrame;
    EXPECT_LT(frames, positions + 20) << "the animation took " << frames << " of the screen's frames";
    EXPECT_GE(bench.system->waits, positions - 6) << "waits on the system clock";

    bench.compositor->showsWindow = true;
    bench.compositor->idle(100ms);
    const int systemWaits = bench.system->waits;
    const std::vector<FakeCompositor::Commit> commits = bench.click(positions);
    EXPECT_LE(bench.system->waits - systemWaits, 2) << "the system clock still paces";
    for (std::size_t i = 1; i < commits.size(); ++i)
        EXPECT_EQ(commits[i].takenBy, *commits[i - 1].takenBy + 1) << "position " << i;
}

} // namespace
