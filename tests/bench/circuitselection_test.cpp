/*
 * Presses the circuit buttons, the key and the reset of a real Bench that draws on a FakeScene,
 * and checks both the state they leave and the order in which it was reached. The recorder keeps
 * the bench's events as they come, each with the count of message rounds at that moment, so a test
 * can tell what happened before a slide let messages through. Several tests set the bench up with
 * clicks and then clear the events, so that event 0 belongs to the click under test. The scene's
 * round count is not cleared with them and goes on growing.
 */
#include "fakescene.h"
#include "support/namedrows.h"

#include "resistances.h"

#include <gtest/gtest.h>

namespace {

using namedrows::PrintTo;

using bench::Meter;
using bench::Resistor;

// The members depend on their order: the bench is built on the scene, and the recorder on both, so
// each must be declared after what it refers to.
class CircuitSelection : public ::testing::Test
{
protected:
    // Lets a table row name its button by number. A number outside 1 to 4 presses nothing, and the
    // checks after it would then see an untouched bench.
    void click(int button)
    {
        switch (button) {
        case 1:
            bench.SpeedButton1Click();
            break;
        case 2:
            bench.SpeedButton2Click();
            break;
        case 3:
            bench.SpeedButton3Click();
            break;
        case 4:
            bench.SpeedButton4Click();
            break;
        }
    }

    FakeScene scene;
    bench::Bench bench{scene};
    BenchRecorder recorder{bench, scene};
};

// One row of the circuit buttons' table, with where each slide's steps end and the last jump's size.
struct SlideRow
{
    // The numbers of a row hang together: startTop - 2 * steps = lastStepTop, and lastStepTop -
    // lastJump = finalTop. For R2 in the parallel circuit, 612 - 2 * 82 = 448, and 448 - 6 = 442.
    Resistor resistor;
    int startTop;
    int steps;
    int lastStepTop;
    int finalTop;
    int lastJump;
};

struct ButtonRow
{
    const char *name;
    int button;
    long double resistance;
    bench::Wiring wiring;
    // Where R2 waits before any slide. Its Left is already the final one, 360 for series and 112
    // otherwise, since a slide changes only the Top.
    QPoint r2Tray;
    // In the order the slides run. A resistor not listed stays in its tray, so its final place
    // equals its tray place.
    std::vector<SlideRow> slides;
    QPoint r1Final;
    QPoint r2Final;
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second ::testing::Test
// beside the one CircuitSelection already has.
class CircuitButton : public CircuitSelection, public ::testing::WithParamInterface<ButtonRow>
{
};

TEST_P(CircuitButton, SetsTheCircuitAndSlidesItsResistorsIntoPlace)
{
    const ButtonRow &row = GetParam();
    scene.place(Resistor::R1) = {300, 100}; // from anywhere: the resistors jump to the tray first
    scene.place(Resistor::R2) = {20, 30};
    click(row.button);

    EXPECT_EQ(bench.Resistance(), row.resistance);
    EXPECT_EQ(scene.wiring, row.wiring);
    EXPECT_EQ(scene.place(Resistor::R1), row.r1Final);
    EXPECT_EQ(scene.place(Resistor::R2), row.r2Final);
    EXPECT_EQ(bench.KeyClosed(), 0);
    EXPECT_EQ(scene.key, bench::KeyPicture::Open);

    // Both needles at rest, ammeter first, then the wiring, then the jumps to the tray.
    ASSERT_GE(recorder.events.size(), 7u);
    EXPECT_EQ(recorder.events[0].kind, BenchEvent::State);
    EXPECT_EQ(recorder.events[1].kind, BenchEvent::Needle);
    EXPECT_EQ(recorder.events[1].meter, Meter::Ammeter);
    EXPECT_EQ(recorder.events[2].meter, Meter::Voltmeter);
    EXPECT_EQ(recorder.events[2].degrees, 60);
    EXPECT_EQ(recorder.events[3].kind, BenchEvent::Wiring);
    // A jump is two moves, first the Left at the old Top and then the Top. R1 goes from (300, 100)
    // to (112, 100) and on to (112, 540), which is why both starting places differ from the tray
    // in each coordinate.
    const std::vector<BenchEvent> jumps(recorder.events.begin() + 4, recorder.events.begin() + 8);
    EXPECT_EQ(jumps[0].place, QPoint(112, 100));
    EXPECT_EQ(jumps[1].place, QPoint(112, 540));
    EXPECT_EQ(jumps[2].place, QPoint(row.r2Tray.x(), 30));
    EXPECT_EQ(jumps[3].place, row.r2Tray);
    for (const BenchEvent &jump : jumps)
        EXPECT_EQ(jump.call, 0) << "nothing before the slides lets messages through";

    // Each slide: its steps of 2 px, one message round after each, then the last jump.
    int calls = 0;
    for (const SlideRow &slide : row.slides) {
        SCOPED_TRACE(bench::resistorName(slide.resistor));
        std::vector<int> expected;
        for (int i = 1; i <= slide.steps; ++i)
            expected.push_back(slide.startTop - 2 * i);
        // The last jump makes up what steps of 2 px leave over, and no message round follows it,
        // so it is not counted in `calls`.
        expected.push_back(slide.finalTop);
        std::vector<int> tops = recorder.tops(slide.resistor);
        tops.erase(tops.begin(), tops.begin() + 2); // the jumps to the tray
        EXPECT_EQ(tops, expected);
        // This and the next check test the table against itself: the entry before the final Top is
        // the last step, 540 - 2 * 71 = 398 for R1 going up to 397.
        EXPECT_EQ(expected[expected.size() - 2], slide.lastStepTop);
        EXPECT_EQ(slide.lastStepTop - slide.finalTop, slide.lastJump);
        calls += slide.steps;
    }
    // The slides are the only source of message rounds in a click with the key open: 71 + 107 =
    // 178 for series, 86 + 82 = 168 for parallel.
    EXPECT_EQ(scene.calls, calls);
}

const SlideRow r1Up{Resistor::R1, 540, 71, 398, 397, 1};
const SlideRow r2Up{Resistor::R2, 612, 107, 398, 397, 1};

INSTANTIATE_TEST_SUITE_P(Buttons, CircuitButton,
                         ::testing::Values(ButtonRow{"SpeedButton1_R1",
                                                     1,
                                                     4.0L,
                                                     bench::Wiring::OneResistor,
                                                     {112, 612},
                                                     {r1Up},
                                                     {112, 397},
                                                     {112, 612}},
                                           ButtonRow{"SpeedButton2_R2",
                                                     2,
                                                     6.0L,
                                                     bench::Wiring::OneResistor,
                                                     {112, 612},
                                                     {r2Up},
                                                     {112, 540},
                                                     {112, 397}},
                                           ButtonRow{"SpeedButton3_series",
                                                     3,
                                                     10.0L,
                                                     bench::Wiring::Series,
                                                     {360, 612},
                                                     {r1Up, r2Up},
                                                     {112, 397},
                                                     {360, 397}},
                                           ButtonRow{"SpeedButton4_parallel",
                                                     4,
                                                     bench::resistanceParallel,
                                                     bench::Wiring::Parallel,
                                                     {112, 612},
                                                     {{Resistor::R1, 540, 86, 368, 366, 2},
                                                      {Resistor::R2, 612, 82, 448, 442, 6}},
                                                     {112, 366},
                                                     {112, 442}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Resistances, ParallelIsTheLongDoubleNearestToTwoPointFour)
{
    EXPECT_EQ(bench::resistanceParallel, 2.4L);
    EXPECT_NE(bench::resistanceParallel, static_cast<long double>(2.4));
}

TEST_F(CircuitSelection, WithTheKeyClosedTheKeyOpensBeforeAnythingElseChanges)
{
    bench.SpeedButton1Click();
    bench.Img_vkl1Click();
    ASSERT_EQ(bench.KeyClosed(), 1);
    recorder.events.clear();
    // Taken after the closing's sweeps, which have rounds of their own. Event 4 must carry this
    // same count, so no message gets in between the click and the change of circuit.
    const int calls = scene.calls;
    bench.SpeedButton2Click();
    // KeyClosed 0, the open picture, both needles at rest; only then Resistance and the rest.
    ASSERT_GE(recorder.events.size(), 5u);
    EXPECT_EQ(recorder.kinds()[0], BenchEvent::State);
    EXPECT_EQ(recorder.kinds()[1], BenchEvent::Key);
    EXPECT_EQ(recorder.kinds()[2], BenchEvent::Needle);
    EXPECT_EQ(recorder.kinds()[3], BenchEvent::Needle);
    EXPECT_EQ(recorder.kinds()[4], BenchEvent::State);
    EXPECT_EQ(recorder.events[4].call, calls);
    EXPECT_EQ(scene.key, bench::KeyPicture::Open);
    EXPECT_EQ(bench.KeyClosed(), 0);
}

TEST_F(CircuitSelection, WithTheKeyOpenTheKeyIsLeftAlone)
{
    bench.SpeedButton3Click();
    for (const BenchEvent &event : recorder.events)
        EXPECT_NE(event.kind, BenchEvent::Key);
}

TEST_F(CircuitSelection, ClickingTheSameButtonAgainStartsFromTheTray)
{
    bench.SpeedButton1Click();
    recorder.events.clear();
    bench.SpeedButton1Click();
    const std::vector<int> tops = recorder.tops(Resistor::R1);
    ASSERT_FALSE(tops.empty());
    // R1 stands at (112, 397), so its Left is already right and makes no event. The first move
    // recorded is the jump to Top 540.
    EXPECT_EQ(tops.front(), 540);
    EXPECT_EQ(tops.back(), 397);
    EXPECT_EQ(scene.place(Resistor::R1), QPoint(112, 397));
}

TEST_F(CircuitSelection, AfterSeriesTheNextCircuitSendsBothResistorsBackToTheTray)
{
    bench.SpeedButton3Click();
    recorder.events.clear();
    bench.SpeedButton1Click();
    std::vector<QPoint> r2Places;
    for (const BenchEvent &event : recorder.events)
        if (event.kind == BenchEvent::Move && event.resistor == Resistor::R2)
            r2Places.push_back(event.place);
    // R2 comes from (360, 397), so both its coordinates change and two moves are recorded. The
    // extra parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(r2Places, (std::vector<QPoint>{{112, 397}, {112, 612}}));
    EXPECT_EQ(recorder.tops(Resistor::R1).front(), 540);
    EXPECT_EQ(scene.place(Resistor::R2), QPoint(112, 612));
}

TEST_F(CircuitSelection, ResetBenchPutsTheWholeBenchBackAsItFirstShowed)
{
    bench.SpeedButton4Click();
    bench.Img_vkl1Click();
    bench.ResetBench();
    EXPECT_EQ(bench.KeyClosed(), 0);
    // With no circuit the resistance is exactly zero, which matches none of the four circuits, so
    // closing the key below starts no sweep.
    EXPECT_EQ(bench.Resistance(), 0.0L);
    EXPECT_EQ(bench.needleAngle(Meter::Ammeter), 60);
    EXPECT_EQ(bench.needleAngle(Meter::Voltmeter), 60);
    EXPECT_EQ(scene.wiring, bench::Wiring::OneResistor);
    EXPECT_EQ(scene.key, bench::KeyPicture::Open);
    EXPECT_EQ(scene.place(Resistor::R1), QPoint(112, 540));
    EXPECT_EQ(scene.place(Resistor::R2), QPoint(112, 612));

    // The key then closes with no circuit: the closed picture, and no needle moves.
    recorder.events.clear();
    bench.Img_vkl1Click();
    EXPECT_EQ(bench.KeyClosed(), 1);
    EXPECT_EQ(scene.key, bench::KeyPicture::Closed);
    EXPECT_TRUE(recorder.angles(Meter::Ammeter).empty());
    EXPECT_TRUE(recorder.angles(Meter::Voltmeter).empty());
}

TEST_F(CircuitSelection, ResetBenchOpensTheKeyThenRestsTheNeedlesThenClearsTheCircuit)
{
    bench.SpeedButton3Click();
    bench.Img_vkl1Click();
    recorder.events.clear();
    bench.ResetBench();
    using E = BenchEvent;
    // The two State events are the key's opening and, after the needles rest, the clearing of the
    // circuit. Only three moves follow, as R1 already has its Left.
    EXPECT_EQ(recorder.kinds(), (std::vector<E::Kind>{E::State, E::Key, E::Needle, E::Needle, E::State,
                                                      E::Wiring, E::Move, E::Move, E::Move}));
    EXPECT_EQ(recorder.events[2].meter, Meter::Ammeter);
    EXPECT_EQ(recorder.events[3].meter, Meter::Voltmeter);
    // R1 down from (112, 397) to its tray; R2 from (360, 397) first to Left 112, then to Top 612.
    EXPECT_EQ(recorder.events[6].resistor, Resistor::R1);
    EXPECT_EQ(recorder.events[6].place, QPoint(112, 540));
    EXPECT_EQ(recorder.events[7].place, QPoint(112, 397));
    EXPECT_EQ(recorder.events[8].place, QPoint(112, 612));
    // The rounds of the two slides, then of the two sweeps by 2 degrees: the voltmeter from 60 to
    // -60 takes 61 positions, the ammeter from 60 to 24 takes 19.
    EXPECT_EQ(scene.calls, 71 + 107 + 61 + 19) << "the reset itself lets no message through";
}

} // namespace
