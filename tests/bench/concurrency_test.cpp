#include "fakescene.h"
#include "support/namedrows.h"

#include "resistances.h"

#include <gtest/gtest.h>

#include <algorithm>

// Clicks that arrive while an animation lets messages through run nested, at once; every animation
// still ends after its own number of steps.
namespace {

using namedrows::PrintTo;

using bench::Meter;
using bench::Resistor;

class Nested : public ::testing::Test
{
protected:
    // Runs `inner` at the start of the `call`-th message round after now.
    void during(int call, void (bench::Bench::*inner)())
    {
        scene.at(scene.calls + call, [this, inner] { (bench.*inner)(); });
    }
    // Moves made by the slide of `resistor` after the nested click, from a given event on.
    std::vector<int> topsFrom(std::size_t firstEvent, Resistor resistor) const
    {
        std::vector<int> tops;
        for (std::size_t i = firstEvent; i < recorder.events.size(); ++i)
            if (recorder.events[i].kind == BenchEvent::Move && recorder.events[i].resistor == resistor)
                tops.push_back(recorder.events[i].place.y());
        return tops;
    }

    FakeScene scene;
    bench::Bench bench{scene};
    BenchRecorder recorder{bench, scene};
};

using B = bench::Bench;

TEST_F(Nested, AnotherButtonDuringASlideRunsInFullThenTheSlideGoesOnToItsOwnFinalTop)
{
    during(30, &B::SpeedButton2Click);
    bench.SpeedButton1Click();
    // The nested click put R1 back at 540; the interrupted slide has 41 steps left from there.
    EXPECT_EQ(scene.place(Resistor::R1), QPoint(112, 397));
    EXPECT_EQ(scene.place(Resistor::R2), QPoint(112, 397));
    EXPECT_EQ(bench.Resistance(), bench::resistanceR2);
    EXPECT_EQ(scene.wiring, bench::Wiring::OneResistor);
    EXPECT_EQ(scene.calls, 71 + 107);
    const std::vector<int> r1 = recorder.tops(Resistor::R1);
    EXPECT_EQ(r1[r1.size() - 2], 540 - 2 * 41);
}

TEST_F(Nested, SeriesStillPutsR2AtItsFinalTopWhenANestedClickMovedIt)
{
    during(10, &B::SpeedButton4Click);
    bench.SpeedButton3Click();
    // The parallel click left R2 at (112, 442); the series slide of R2 is skipped, but R2 goes to Top 397.
    EXPECT_EQ(scene.place(Resistor::R2), QPoint(112, 397));
    EXPECT_EQ(scene.place(Resistor::R1), QPoint(112, 397));
    EXPECT_EQ(bench.Resistance(), bench::resistanceParallel);
    EXPECT_EQ(scene.wiring, bench::Wiring::Parallel);
    EXPECT_EQ(scene.calls, 71 + 86 + 82);
}

TEST_F(Nested, ParallelLeavesR2WhereANestedClickPutIt)
{
    during(10, &B::SpeedButton3Click);
    bench.SpeedButton4Click();
    EXPECT_EQ(scene.place(Resistor::R2), QPoint(360, 397));
    EXPECT_EQ(scene.place(Resistor::R1), QPoint(112, 366));
    EXPECT_EQ(bench.Resistance(), bench::resistanceSeries);
    EXPECT_EQ(scene.wiring, bench::Wiring::Series);
    EXPECT_EQ(scene.calls, 86 + 71 + 107);
}

TEST_F(Nested, TheSecondSlideRunsWhenTheNestedClickLeftR2AtItsTray)
{
    during(10, &B::SpeedButton1Click);
    bench.SpeedButton4Click();
    EXPECT_EQ(scene.place(Resistor::R2), QPoint(112, 442));
    EXPECT_EQ(scene.place(Resistor::R1), QPoint(112, 366));
    EXPECT_EQ(bench.Resistance(), bench::resistanceR1);
    EXPECT_EQ(scene.calls, 86 + 71 + 82);
}

TEST_F(Nested, TheKeyDuringASlideClosesOnTheCircuitAlreadySet)
{
    during(5, &B::Img_vkl1Click);
    bench.SpeedButton1Click();
    EXPECT_EQ(bench.KeyClosed(), 1);
    EXPECT_EQ(bench.needleAngle(Meter::Voltmeter), -60);
    EXPECT_EQ(bench.needleAngle(Meter::Ammeter), -30);
    EXPECT_EQ(scene.place(Resistor::R1), QPoint(112, 397));
    EXPECT_EQ(scene.calls, 71 + 61 + 46);
}

TEST_F(Nested, TheTaskButtonDuringASlideResetsAndTheSlideGoesOn)
{
    during(5, &B::ResetBench);
    bench.SpeedButton2Click();
    EXPECT_EQ(bench.Resistance(), 0.0L);
    EXPECT_EQ(scene.place(Resistor::R2), QPoint(112, 397));
    EXPECT_EQ(scene.calls, 107);
}

TEST_F(Nested, TheKeyDuringASweepOpensAtOnceAndTheClosingStillRunsToItsEnd)
{
    bench.SpeedButton1Click();
    recorder.events.clear();
    during(10, &B::Img_vkl1Click);
    const int start = scene.calls;
    bench.Img_vkl1Click();
    EXPECT_EQ(bench.KeyClosed(), 0);
    EXPECT_EQ(scene.key, bench::KeyPicture::Open);
    // Ten positions, the opening's rest, then the sweep's own remaining positions.
    std::vector<int> volts = sweepAngles(2, 9);
    volts.push_back(60);
    const std::vector<int> rest = sweepAngles(2, 60, 10);
    volts.insert(volts.end(), rest.begin(), rest.end());
    EXPECT_EQ(recorder.angles(Meter::Voltmeter), volts);
    std::vector<int> amps{60};
    const std::vector<int> sweep = sweepAngles(2, 45);
    amps.insert(amps.end(), sweep.begin(), sweep.end());
    EXPECT_EQ(recorder.angles(Meter::Ammeter), amps);
    EXPECT_EQ(scene.calls - start, 61 + 46);
}

TEST_F(Nested, AButtonDuringASweepChangesWhichLaterTestsSucceed)
{
    // Closing on R1 (4 Ω); during its voltmeter sweep the series button sets 10 Ω, which is tested
    // after 4 and 6: the series sweeps follow the R1 ones.
    bench.SpeedButton1Click();
    const int start = scene.calls;
    during(20, &B::SpeedButton3Click);
    bench.Img_vkl1Click();
    EXPECT_EQ(bench.Resistance(), bench::resistanceSeries);
    // The button opened the key; the series sweeps still run, inside the first closing.
    EXPECT_EQ(bench.KeyClosed(), 0);
    EXPECT_EQ(scene.key, bench::KeyPicture::Open);
    EXPECT_EQ(bench.needleAngle(Meter::Ammeter), 24);
    EXPECT_EQ(scene.calls - start, (61 + 46) + (71 + 107) + (61 + 19));
}

TEST_F(Nested, AButtonForAnEarlierTestAddsNoSweep)
{
    bench.SpeedButton3Click();
    const int start = scene.calls;
    during(20, &B::SpeedButton1Click);
    bench.Img_vkl1Click();
    EXPECT_EQ(bench.Resistance(), bench::resistanceR1);
    EXPECT_EQ(bench.KeyClosed(), 0);
    EXPECT_EQ(bench.needleAngle(Meter::Ammeter), 24);
    EXPECT_EQ(scene.calls - start, (61 + 19) + 71);
}

TEST_F(Nested, TheTaskButtonDuringASweepLetsNoLaterTestSucceed)
{
    bench.SpeedButton4Click();
    const int start = scene.calls;
    during(3, &B::ResetBench);
    bench.Img_vkl1Click();
    EXPECT_EQ(bench.KeyClosed(), 0);
    EXPECT_EQ(bench.Resistance(), 0.0L);
    EXPECT_EQ(bench.needleAngle(Meter::Voltmeter), 0);
    EXPECT_EQ(bench.needleAngle(Meter::Ammeter), -15);
    EXPECT_EQ(scene.calls - start, 31 + 76);
}

TEST_F(Nested, ASecondKeyClickAfterAnOpeningRunsACompleteClosingInside)
{
    bench.SpeedButton2Click();
    recorder.events.clear();
    const int start = scene.calls;
    during(5, &B::Img_vkl1Click); // opens
    during(8, &B::Img_vkl1Click); // closes again, nested: 61 + 31 positions of its own
    bench.Img_vkl1Click();
    EXPECT_EQ(bench.KeyClosed(), 1);
    EXPECT_EQ(scene.calls - start, 2 * (61 + 31));
    // The outer voltmeter sweep resumes at its own eighth position once the nested closing returns.
    const std::vector<int> volts = recorder.angles(Meter::Voltmeter);
    const std::size_t nestedEnd = 8 + 1 + 61; // 8 outer positions, the opening's rest, the nested sweep
    ASSERT_GT(volts.size(), nestedEnd);
    EXPECT_EQ(volts[nestedEnd - 1], -60);
    EXPECT_EQ(volts[nestedEnd], 60 - 2 * 8);
    EXPECT_EQ(volts.back(), -60);
    EXPECT_EQ(bench.needleAngle(Meter::Ammeter), 0);
}

// A storm of clicks deeper than a hand can nest them: the bound on nesting drops the deepest, never
// the ones a pupil can reach, and every click that runs keeps every rule.
class Storm : public Nested
{
protected:
    void SetUp() override
    {
        QObject::connect(&bench, &bench::Bench::clickDropped, [this] { ++dropped; });
    }
    int accepted() const
    {
        const std::vector<BenchEvent::Kind> kinds = recorder.kinds();
        return int(std::count(kinds.begin(), kinds.end(), BenchEvent::Wiring));
    }

    int dropped = 0;
};

TEST_F(Storm, EveryClickUpToTheBoundRunsAndTheFirstDeeperOneIsDropped)
{
    // A click at each of the first rounds, each inside the slide the one before it started: the k-th
    // nested click runs k + 1 deep.
    const int bound = bench::Bench::maxNestedClicks;
    int deepest = 0;
    scene.onProcessMessages = [&](int call) {
        deepest = std::max(deepest, bench.nestedClicks());
        if (call <= bound)
            bench.SpeedButton1Click();
    };
    bench.SpeedButton1Click();
    EXPECT_EQ(deepest, bound);
    EXPECT_EQ(accepted(), bound);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(bench.nestedClicks(), 0);
    // Every slide that ran made its own 71 steps and put R1 at its final Top.
    EXPECT_EQ(scene.calls, bound * 71);
    EXPECT_EQ(scene.place(Resistor::R1), QPoint(112, 397));
}

struct StormCase
{
    const char *name;
    std::vector<void (bench::Bench::*)()> clicks; // taken in turn, one at every round
};

class StormOfClicks : public Storm, public ::testing::WithParamInterface<StormCase>
{
};

TEST_P(StormOfClicks, FiveThousandNestedClicksStayWithinTheBoundAndEndInAReachableState)
{
    constexpr int stormClicks = 5000;
    const auto &clicks = GetParam().clicks;
    int sent = 0;
    int deepest = 0;
    scene.onProcessMessages = [&](int) {
        deepest = std::max(deepest, bench.nestedClicks());
        if (sent < stormClicks) {
            const auto click = clicks[std::size_t(sent) % clicks.size()];
            ++sent;
            (bench.*click)();
        }
    };
    bench.SpeedButton2Click();
    EXPECT_EQ(sent, stormClicks);
    EXPECT_EQ(deepest, bench::Bench::maxNestedClicks);
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(bench.nestedClicks(), 0);
    // Each resistor in its tray or at one of its final places, each needle at rest or at an end angle.
    const std::vector<QPoint> r1Places{{112, 540}, {112, 397}, {112, 366}};
    const std::vector<QPoint> r2Places{{112, 612}, {360, 612}, {112, 397}, {360, 397}, {112, 442}};
    EXPECT_NE(std::find(r1Places.begin(), r1Places.end(), scene.place(Resistor::R1)), r1Places.end());
    EXPECT_NE(std::find(r2Places.begin(), r2Places.end(), scene.place(Resistor::R2)), r2Places.end());
    const std::vector<int> voltmeterEnds{60, -60, 0};
    const std::vector<int> ammeterEnds{60, -30, 0, 24, -15};
    EXPECT_NE(std::find(voltmeterEnds.begin(), voltmeterEnds.end(), *bench.needleAngle(Meter::Voltmeter)),
              voltmeterEnds.end());
    EXPECT_NE(std::find(ammeterEnds.begin(), ammeterEnds.end(), *bench.needleAngle(Meter::Ammeter)),
              ammeterEnds.end());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, StormOfClicks,
    ::testing::Values(StormCase{"one_button", {&B::SpeedButton2Click}}, StormCase{"key", {&B::Img_vkl1Click}},
                      StormCase{"buttons_and_key",
                                {&B::SpeedButton1Click, &B::Img_vkl1Click, &B::SpeedButton3Click,
                                 &B::SpeedButton4Click, &B::Img_vkl1Click, &B::SpeedButton2Click,
                                 &B::ResetBench}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
