// The X11 Present clock with the X server played by the test: frames that begin on a grid of their own,
// ticks that tell them on time, late, early, in a burst or not at all, and a system clock that moves only
// when waited on. What the message pump waited is read through the clock it paces by.

#include "fakeframeclocks.h"
#include "frameclock.h"
#include "messagepump.h"
#include "xcb/presentframeclock.h"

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

constexpr Duration frame{16'666'667};

// The server's frames begin `period` apart (the screen's mode says `modeFrame`); each is told by a tick
// `early` before it begins, whose answer reaches the program `latency` later, and `delayed` more, or later
// still where `heldFor` holds the server's answers back and lets them through together. Frames that begin
// from `silentFrom` on are told of no more.
class FakeServer final : public platform::PresentLink
{
public:
    explicit FakeServer(FakeTime &time) : firstFrame(time.now + 5ms), time_(time) {}

    Clock::time_point now() override { return time_.now; }

    void notify(std::uint32_t serial, std::optional<std::uint64_t> msc) override
    {
        const std::uint64_t current = frameAt(time_.now);
        if (msc && *msc <= current) {
            // A frame that has begun already is answered at once, with the time it was asked.
            send(time_.now + latency, serial, time_.now, current);
            return;
        }
        const std::uint64_t target = msc ? *msc : current + 1;
        if (silentFrom && startOf(target) >= *silentFrom)
            return;
        const Clock::time_point tick = startOf(target) - early(target);
        send(tick + latency + delayed(target), serial, tick, target);
    }

    void handleMessagesUntil(Clock::time_point deadline) override { readAnswersUntil(deadline); }

    void readAnswersUntil(Clock::time_point deadline) override
    {
        const auto first = std::min_element(pending_.begin(), pending_.end(),
                                            [](const Answer &a, const Answer &b) { return a.arrives < b.arrives; });
        if (first == pending_.end() || first->arrives > deadline) {
            time_.now = std::max(time_.now, deadline);
            return;
        }
        time_.now = std::max(time_.now, first->arrives);
        deliverArrived();
    }

    void sleepUntil(Clock::time_point t) override { time_.now = std::max(time_.now, t); }

    // The program's event loop between two clicks: the answers arrive as they come.
    void idle(Duration time)
    {
        const Clock::time_point until = time_.now + time;
        while (time_.now < until)
            readAnswersUntil(until);
    }

    std::uint64_t frameAt(Clock::time_point t) const { return std::uint64_t((t - firstFrame) / period); }
    Clock::time_point startOf(std::uint64_t msc) const { return firstFrame + std::int64_t(msc) * period; }
    // The frame whose start is nearest `t`.
    std::uint64_t frameNearest(Clock::time_point t) const { return frameAt(t + period / 2); }

    Clock::time_point firstFrame;
    Duration period = frame;
    Duration modeFrame = frame;
    std::function<Duration(std::uint64_t msc)> early = [](std::uint64_t) { return Duration::zero(); };
    Duration latency = 100us;
    std::function<Duration(std::uint64_t msc)> delayed = [](std::uint64_t) { return Duration::zero(); };
    Duration heldFor = Duration::zero();
    std::optional<Clock::time_point> silentFrom;

private:
    struct Answer
    {
        Clock::time_point arrives;
        std::uint32_t serial;
        Clock::time_point tick;
        std::uint64_t msc;
    };

    void send(Clock::time_point arrives, std::uint32_t serial, Clock::time_point tick, std::uint64_t msc)
    {
        if (heldFor > Duration::zero()) {
            // Let through at the next multiple of `heldFor` since the first frame.
            const auto batches = (arrives - firstFrame + heldFor - 1ns) / heldFor;
            arrives = firstFrame + batches * heldFor;
        }
        pending_.push_back({arrives, serial, tick, msc});
    }

    void deliverArrived()
    {
        std::vector<Answer> arrived;
        for (auto it = pending_.begin(); it != pending_.end();)
            if (it->arrives <= time_.now) {
                arrived.push_back(*it);
                it = pending_.erase(it);
            } else {
                ++it;
            }
        std::sort(arrived.begin(), arrived.end(), [](const Answer &a, const Answer &b) { return a.arrives < b.arrives; });
        // Answering may ask anew (the clock measures its frame): those wait for a later round.
        for (const Answer &a : arrived)
            answered(a.serial, std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(a.tick.time_since_epoch()).count()),
                     a.msc);
    }

    FakeTime &time_;
    std::vector<Answer> pending_;
};

// The clock on a server of the test's own, measured for a second and a half as the program does once its
// window is shown.
struct PresentBench
{
    explicit PresentBench(const std::function<void(FakeServer &)> &configure = {})
    {
        auto ownedServer = std::make_unique<FakeServer>(time);
        server = ownedServer.get();
        if (configure)
            configure(*server);
        auto ownedSystem = std::make_unique<FakeSystemClock>(time);
        system = ownedSystem.get();
        // The server's answers arrive while the program waits on the system clock, as its event loop
        // reads them.
        system->passing = [this](Clock::time_point until) { server->idle(until - time.now); };
        auto noting = std::make_unique<NotingClock>(
            platform::makePresentFrameClock(std::move(ownedServer), std::move(ownedSystem)), time);
        clock = noting.get();
        pump = std::make_unique<platform::MessagePump>(std::move(noting));
        pump->setFrameInterval(server->modeFrame);
        server->idle(1500ms);
    }

    // One animation of `positions` steps, each taking `cost` before it lets messages through: the frame
    // each position was drawn in.
    std::vector<std::uint64_t> animate(int positions, Duration cost = 2ms)
    {
        return animate(positions, [cost](int) { return cost; });
    }
    // The same with a cost of its own for each position.
    std::vector<std::uint64_t> animate(int positions, const std::function<Duration(int position)> &costOf)
    {
        std::vector<std::uint64_t> frames;
        const std::size_t waitsBefore = clock->waitsEnded.size();
        for (int i = 0; i < positions; ++i) {
            time.now += costOf(i);
            if (i == 0) {
                pump->ProcessMessages();
                // Drawn as the first position's frame was told to begin.
                frames.push_back(server->frameAt(clock->starts.back().returned));
            } else {
                frames.push_back(server->frameAt(time.now));
                pump->ProcessMessages();
            }
        }
        pump->handlersReturned();
        EXPECT_EQ(clock->waitsEnded.size() - waitsBefore, std::size_t(positions)) << "a wait after each position";
        return frames;
    }

    FakeTime time;
    FakeServer *server = nullptr;
    FakeSystemClock *system = nullptr;
    NotingClock *clock = nullptr;
    std::unique_ptr<platform::MessagePump> pump;
};

struct ServerRow
{
    std::string name;
    std::function<void(FakeServer &)> configure;
    bool eachFrameOnce; // else only never two positions in one frame
};

std::ostream &operator<<(std::ostream &out, const ServerRow &row)
{
    return out << row.name;
}

class PresentClockPacing : public ::testing::TestWithParam<ServerRow>
{
};

TEST_P(PresentClockPacing, EachPositionIsDrawnInAFrameOfItsOwn)
{
    PresentBench bench(GetParam().configure);
    for (int click = 0; click < 3; ++click) {
        const std::vector<std::uint64_t> frames = bench.animate(40);
        ASSERT_EQ(frames.size(), 40u);
        for (std::size_t i = 1; i < frames.size(); ++i) {
            EXPECT_GT(frames[i], frames[i - 1]) << "click " << click << ", position " << i
                                                << " drawn in the frame of the one before, which no frame showed";
            if (GetParam().eachFrameOnce) {
                EXPECT_EQ(frames[i], frames[i - 1] + 1) << "click " << click << ", position " << i << " held "
                                                        << frames[i] - frames[i - 1] << " frames";
            }
        }
        bench.server->idle(std::chrono::milliseconds(137 + 61 * click));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servers, PresentClockPacing,
    ::testing::Values(ServerRow{"OnTime", {}, true},
                      ServerRow{"AnswersAFewMillisecondsLate", [](FakeServer &s) { s.latency = 5ms; }, true},
                      // The server's own frames on millisecond timers: each tick fires up to a millisecond early.
                      ServerRow{"TicksUpToAMillisecondEarly",
                                [](FakeServer &s) {
                                    s.early = [](std::uint64_t msc) { return Duration(((msc * 7) % 10) * 100us); };
                                    s.latency = 50us;
                                },
                                true},
                      // A server or a connection that lets its answers through three frames at a time.
                      ServerRow{"AnswersInBursts", [](FakeServer &s) { s.heldFor = 3 * frame; }, false},
                      // The server's own frames at 240 Hz: whole microseconds, shorter than the mode's; ticks
                      // up to 0.9 ms early, one in ten 1.5 ms late, now and then one 1.9 ms early. Drawn after
                      // the latest ticks, the positions would not be ready before their frames end.
                      ServerRow{"ServerFramesAt240Hz",
                                [](FakeServer &s) {
                                    s.period = 4166us;
                                    s.modeFrame = Duration(4'166'667);
                                    s.early = [](std::uint64_t msc) {
                                        if (msc % 10 == 3)
                                            return Duration(-1500us);
                                        if (msc % 13 == 0)
                                            return Duration(1900us);
                                        return Duration(((msc * 7) % 10) * 90us);
                                    };
                                    s.latency = 50us;
                                },
                                true},
                      // At 240 Hz an answer now and then comes milliseconds after its tick (a busy server): the
                      // position is drawn as its frame begins all the same.
                      ServerRow{"AnswersLateNowAndThenAt240Hz",
                                [](FakeServer &s) {
                                    s.period = s.modeFrame = Duration(4'166'667);
                                    s.latency = 50us;
                                    s.delayed = [](std::uint64_t msc) { return msc % 17 == 0 ? Duration(4ms) : Duration::zero(); };
                                },
                                true}),
    [](const ::testing::TestParamInfo<ServerRow> &info) { return info.param.name; });

// Whatever the moments asked for, a wait never ends twice within one frame: a position drawn after the
// second would replace the first before any frame showed it.
TEST(PresentClock, NeverEndsTwoWaitsInOneFrame)
{
    PresentBench bench;
    FakeServer &server = *bench.server;
    platform::FrameClock &clock = *bench.clock;
    const std::uint64_t now = server.frameAt(bench.time.now);
    bench.time.now = server.startOf(now) + frame / 10;
    clock.waitUntil(server.startOf(now + 1) + frame * 3 / 10, [] { return false; });
    EXPECT_EQ(server.frameAt(bench.time.now), now + 1) << "the frame nearest the moment";
    // Nearer to the frame just begun than to the next one.
    clock.waitUntil(server.startOf(now + 1) + frame * 45 / 100, [] { return false; });
    EXPECT_EQ(server.frameAt(bench.time.now), now + 2) << "a second wait ended in the frame of the first";
}

// Ticks that fire before their frame begins, as the server's own frames do: an animation's first position
// is drawn in the frame the clock tells, not in the last moments of the one before.
TEST(PresentClock, AnAnimationsFirstPositionIsDrawnInTheFrameItWasToldOf)
{
    PresentBench bench([](FakeServer &s) {
        s.early = [](std::uint64_t msc) { return msc % 2 ? Duration(900us) : Duration::zero(); };
        s.latency = 50us;
    });
    for (int click = 0; click < 12; ++click) {
        bench.animate(3);
        const NotingClock::Start &start = bench.clock->starts.back();
        ASSERT_TRUE(start.told) << "click " << click << ": the clock told no frame";
        EXPECT_EQ(bench.server->frameAt(start.returned), bench.server->frameNearest(*start.told))
            << "click " << click << ": returned "
            << std::chrono::duration<double, std::micro>(start.returned - bench.server->startOf(bench.server->frameNearest(*start.told))).count()
            << " us after the frame it told of began";
        bench.server->idle(std::chrono::milliseconds(100 + 7 * click));
    }
}

// Ticks that fire late, as the server's own frame timers do now and then on a busy server, two of them
// a few frames apart, delay no position: each is drawn as its frame begins, not that much later, which
// at 240 Hz leaves no time to draw.
TEST(PresentClock, LateTicksDelayNoPosition)
{
    PresentBench bench([](FakeServer &s) {
        s.early = [](std::uint64_t msc) { return msc % 50 == 0 || msc % 50 == 5 ? Duration(-1ms) : Duration::zero(); };
    });
    const std::size_t first = bench.clock->waitsEnded.size();
    bench.animate(120);
    long late = 0;
    for (std::size_t i = first; i < bench.clock->waitsEnded.size(); ++i) {
        const Clock::time_point ended = bench.clock->waitsEnded[i];
        if (ended - bench.server->startOf(bench.server->frameAt(ended)) > 1200us)
            ++late;
    }
    EXPECT_EQ(late, 0) << "waits that ended more than 1.2 ms into their frame (drawn 1 ms into it)";
}

// At 240 Hz a position now and then takes most of its frame to draw: it is shown from the next frame all
// the same, and the position after it is drawn in that one, not a frame later for the least hold that
// the pump asks after a late drawing.
TEST(PresentClock, APositionDrawnLateInItsFrameIsHeldOneFrame)
{
    PresentBench bench([](FakeServer &s) {
        s.period = s.modeFrame = Duration(4'166'667);
        s.latency = 50us;
    });
    for (int click = 0; click < 3; ++click) {
        const std::vector<std::uint64_t> frames =
            bench.animate(60, [](int position) { return position % 10 == 4 ? Duration(2800us) : Duration(500us); });
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_EQ(frames[i], frames[i - 1] + 1)
                << "click " << click << ", position " << i << " held " << frames[i] - frames[i - 1] << " frames";
        bench.server->idle(std::chrono::milliseconds(100 + 7 * click));
    }
}

// A server that stops telling of its frames (the window no longer shown, a driver that stopped counting):
// after a few waits in vain the system clock paces, each position a frame after the one before.
TEST(PresentClock, WhenTheServerFallsSilentTheSystemClockPaces)
{
    PresentBench bench;
    bench.server->silentFrom = bench.time.now;
    const int positions = 40;
    const Clock::time_point began = bench.time.now;
    bench.animate(positions);
    const double frames = std::chrono::duration<double>(bench.time.now - began) / frame;
    // A few waits of the overdue frames' length each, then one frame a position.
    EXPECT_LT(frames, positions + 20) << "the animation took " << frames << " frames";
    EXPECT_GE(bench.system->waits, positions - 6) << "waits on the system clock";
}

} // namespace
