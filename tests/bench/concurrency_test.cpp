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
using Click = void (bench::Bench::*)();

// What a nested click leaves on the bench once every handler has returned. The newest action wins:
// an animation overtaken by a newer circuit or a newer change of the key still makes all its steps
// (the calls below are those of every animation that ran, in full), but moves and draws nothing.
struct NestedCase
{
    const char *name;
    std::vector<Click> before; // plain clicks first, each returning before the next
    Click outer;
    std::vector<std::pair<int, Click>> nested; // at the start of the k-th message round of the outer click
    int calls;                                 // message rounds of the outer click, nested ones included
    std::int32_t keyClosed;
    long double resistance;
    bench::Wiring wiring;
    QPoint r1;
    QPoint r2;
    int voltmeter;
    int ammeter;
};

class NestedClicks : public Nested, public ::testing::WithParamInterface<NestedCase>
{
};

TEST_P(NestedClicks, EndWithTheNewestCircuitAndKeyShownAsTheyAre)
{
    const NestedCase &row = GetParam();
    for (Click click : row.before)
        (bench.*click)();
    const int start = scene.calls;
    for (const auto &[call, click] : row.nested)
        during(call, click);
    (bench.*row.outer)();
    EXPECT_EQ(scene.calls - start, row.calls);
    EXPECT_EQ(bench.KeyClosed(), row.keyClosed);
    EXPECT_EQ(scene.key, row.keyClosed ? bench::KeyPicture::Closed : bench::KeyPicture::Open);
    EXPECT_EQ(bench.Resistance(), row.resistance);
    EXPECT_EQ(scene.wiring, row.wiring);
    EXPECT_EQ(scene.place(Resistor::R1), row.r1);
    EXPECT_EQ(scene.place(Resistor::R2), row.r2);
    EXPECT_EQ(bench.needleAngle(Meter::Voltmeter), row.voltmeter);
    EXPECT_EQ(bench.needleAngle(Meter::Ammeter), row.ammeter);
    EXPECT_EQ(bench.settledAngle(Meter::Voltmeter), row.voltmeter);
    EXPECT_EQ(bench.settledAngle(Meter::Ammeter), row.ammeter);
    EXPECT_FALSE(bench.sweeping());
}

using bench::Wiring;
constexpr long double none = bench::noCircuit;
const QPoint r1Tray(112, 540), r2Tray(112, 612), r2SeriesTray(360, 612);
const QPoint oneResistorPlace(112, 397), r2SeriesPlace(360, 397), r1ParallelPlace(112, 366),
    r2ParallelPlace(112, 442);

INSTANTIATE_TEST_SUITE_P(
    Cases, NestedClicks,
    ::testing::Values(
        // A circuit pressed while another's resistor slides: R1's slide is overtaken, R1 stays in the
        // tray where the newer button put it.
        NestedCase{"r2_during_the_slide_of_r1",
                   {},
                   &B::SpeedButton1Click,
                   {{30, &B::SpeedButton2Click}},
                   71 + 107,
                   0,
                   bench::resistanceR2,
                   Wiring::OneResistor,
                   r1Tray,
                   oneResistorPlace,
                   60,
                   60},
        // The series button's own placement of R2, where its slide of R2 is skipped, is overtaken too.
        NestedCase{"parallel_during_series",
                   {},
                   &B::SpeedButton3Click,
                   {{10, &B::SpeedButton4Click}},
                   71 + 86 + 82,
                   0,
                   bench::resistanceParallel,
                   Wiring::Parallel,
                   r1ParallelPlace,
                   r2ParallelPlace,
                   60,
                   60},
        NestedCase{"series_during_parallel",
                   {},
                   &B::SpeedButton4Click,
                   {{10, &B::SpeedButton3Click}},
                   86 + 71 + 107,
                   0,
                   bench::resistanceSeries,
                   Wiring::Series,
                   oneResistorPlace,
                   r2SeriesPlace,
                   60,
                   60},
        // The parallel button's slide of R2 still runs its 82 steps, unseen, since R2 is at its tray.
        NestedCase{"r1_during_parallel",
                   {},
                   &B::SpeedButton4Click,
                   {{10, &B::SpeedButton1Click}},
                   86 + 71 + 82,
                   0,
                   bench::resistanceR1,
                   Wiring::OneResistor,
                   oneResistorPlace,
                   r2Tray,
                   60,
                   60},
        // Three deep: R1 pressed during the parallel slide of R2, itself pressed during the series
        // slide of R1. The series slide of R2 is skipped, as R2 was moved off its tray, and makes no
        // steps, whatever the newest click has shown.
        NestedCase{"r1_during_parallel_during_series",
                   {},
                   &B::SpeedButton3Click,
                   {{10, &B::SpeedButton4Click}, {10 + 86 + 5, &B::SpeedButton1Click}},
                   71 + 86 + 82 + 71,
                   0,
                   bench::resistanceR1,
                   Wiring::OneResistor,
                   oneResistorPlace,
                   r2Tray,
                   60,
                   60},
        // The same with the parallel button outermost: its slide of R2 is skipped, as the series
        // slide moved R2 off its tray, though the newest click has put R2 back there.
        NestedCase{"r1_during_series_during_parallel",
                   {},
                   &B::SpeedButton4Click,
                   {{10, &B::SpeedButton3Click}, {10 + 71 + 5, &B::SpeedButton1Click}},
                   86 + 71 + 107 + 71,
                   0,
                   bench::resistanceR1,
                   Wiring::OneResistor,
                   oneResistorPlace,
                   r2Tray,
                   60,
                   60},
        // A key closed during a slide sweeps with the new circuit, and the slide still ends in place.
        NestedCase{"key_during_a_slide",
                   {},
                   &B::SpeedButton1Click,
                   {{5, &B::Img_vkl1Click}},
                   71 + 61 + 46,
                   1,
                   bench::resistanceR1,
                   Wiring::OneResistor,
                   oneResistorPlace,
                   r2Tray,
                   -60,
                   -30},
        NestedCase{"key_during_the_second_slide_of_series",
                   {},
                   &B::SpeedButton3Click,
                   {{71 + 5, &B::Img_vkl1Click}},
                   71 + 107 + 61 + 19,
                   1,
                   bench::resistanceSeries,
                   Wiring::Series,
                   oneResistorPlace,
                   r2SeriesPlace,
                   -60,
                   24},
        // The task button during a slide: the bench is as the window first showed it.
        NestedCase{"reset_during_a_slide",
                   {},
                   &B::SpeedButton2Click,
                   {{5, &B::ResetBench}},
                   107,
                   0,
                   none,
                   Wiring::OneResistor,
                   r1Tray,
                   r2Tray,
                   60,
                   60},
        // The key clicked again while the needles swing: they stay at rest with the key open.
        NestedCase{"key_during_a_sweep",
                   {&B::SpeedButton1Click},
                   &B::Img_vkl1Click,
                   {{10, &B::Img_vkl1Click}},
                   61 + 46,
                   0,
                   bench::resistanceR1,
                   Wiring::OneResistor,
                   oneResistorPlace,
                   r2Tray,
                   60,
                   60},
        NestedCase{"key_during_the_ammeter_sweep",
                   {&B::SpeedButton4Click},
                   &B::Img_vkl1Click,
                   {{31 + 40, &B::Img_vkl1Click}},
                   31 + 76,
                   0,
                   bench::resistanceParallel,
                   Wiring::Parallel,
                   r1ParallelPlace,
                   r2ParallelPlace,
                   60,
                   60},
        // A circuit button during a sweep opens the key; the closing's later tests find the new
        // circuit (10 Ω is tested after 4 Ω) and make its sweeps, unseen.
        NestedCase{"series_during_a_sweep_of_r1",
                   {&B::SpeedButton1Click},
                   &B::Img_vkl1Click,
                   {{20, &B::SpeedButton3Click}},
                   (61 + 46) + (71 + 107) + (61 + 19),
                   0,
                   bench::resistanceSeries,
                   Wiring::Series,
                   oneResistorPlace,
                   r2SeriesPlace,
                   60,
                   60},
        NestedCase{"r1_during_a_sweep_of_series",
                   {&B::SpeedButton3Click},
                   &B::Img_vkl1Click,
                   {{20, &B::SpeedButton1Click}},
                   (61 + 19) + 71,
                   0,
                   bench::resistanceR1,
                   Wiring::OneResistor,
                   oneResistorPlace,
                   r2Tray,
                   60,
                   60},
        NestedCase{"reset_during_a_sweep",
                   {&B::SpeedButton4Click},
                   &B::Img_vkl1Click,
                   {{3, &B::ResetBench}},
                   31 + 76,
                   0,
                   none,
                   Wiring::OneResistor,
                   r1Tray,
                   r2Tray,
                   60,
                   60},
        // Opened and closed again during the first closing: the second closing's readings stay.
        NestedCase{"key_twice_during_a_sweep",
                   {&B::SpeedButton2Click},
                   &B::Img_vkl1Click,
                   {{5, &B::Img_vkl1Click}, {8, &B::Img_vkl1Click}},
                   2 * (61 + 31),
                   1,
                   bench::resistanceR2,
                   Wiring::OneResistor,
                   r1Tray,
                   oneResistorPlace,
                   -60,
                   0}),
    [](const auto &info) { return std::string(info.param.name); });

// Event by event: what the scene is told, with the message round before which each event comes.
struct Told
{
    BenchEvent::Kind kind;
    int call;
    int value; // an angle, or a Top
    bool operator==(const Told &) const = default;
};

void PrintTo(const Told &told, std::ostream *os)
{
    static const char *const kinds[] = {"needle", "move", "wiring", "key", "state"};
    *os << kinds[told.kind] << " " << told.value << " @" << told.call;
}

class NestedTrace : public Nested
{
protected:
    // The needle angles drawn on one meter, or the Tops one resistor took, each with its round.
    std::vector<Told> told(Meter meter) const
    {
        std::vector<Told> result;
        for (const BenchEvent &event : recorder.events)
            if (event.kind == BenchEvent::Needle && event.meter == meter)
                result.push_back({event.kind, event.call - start, event.degrees});
        return result;
    }
    std::vector<Told> told(Resistor resistor) const
    {
        std::vector<Told> result;
        for (const BenchEvent &event : recorder.events)
            if (event.kind == BenchEvent::Move && event.resistor == resistor)
                result.push_back({event.kind, event.call - start, event.place.y()});
        return result;
    }
    void begin()
    {
        recorder.events.clear();
        start = scene.calls;
    }
    // A sweep's positions from index `from` to `last`, the first drawn before round `call`.
    static void addSweep(std::vector<Told> &to, int step, int from, int last, int call)
    {
        for (int i = from; i <= last; ++i)
            to.push_back({BenchEvent::Needle, call + (i - from), 60 - step * i});
    }
    static void addSlide(std::vector<Told> &to, int startTop, int from, int to_, int call)
    {
        for (int i = from; i <= to_; ++i)
            to.push_back({BenchEvent::Move, call + (i - from), startTop - 2 * (i + 1)});
    }

    int start = 0;
};

TEST_F(NestedTrace, TheKeyClickedTwiceLeavesBothNeedlesAtRestAndTheSweepsRunOnUnseen)
{
    bench.SpeedButton1Click();
    begin();
    during(10, &B::Img_vkl1Click);
    bench.Img_vkl1Click();
    // Ten positions of the voltmeter, then the opening puts both at rest; nothing is drawn after it,
    // though the closing still makes the 51 + 46 rounds left of its sweeps.
    std::vector<Told> volts;
    addSweep(volts, 2, 0, 9, 0);
    volts.push_back({BenchEvent::Needle, 10, 60});
    EXPECT_EQ(told(Meter::Voltmeter), volts);
    EXPECT_EQ(told(Meter::Ammeter), (std::vector<Told>{{BenchEvent::Needle, 10, 60}}));
    EXPECT_EQ(scene.calls - start, 61 + 46);
}

TEST_F(NestedTrace, AClosingInsideAnOvertakenOneDrawsItsSweepsAndTheOuterOneNothingMore)
{
    bench.SpeedButton2Click();
    begin();
    during(5, &B::Img_vkl1Click); // opens
    during(8, &B::Img_vkl1Click); // closes again: 61 + 31 positions of its own
    bench.Img_vkl1Click();
    std::vector<Told> volts;
    addSweep(volts, 2, 0, 4, 0);
    volts.push_back({BenchEvent::Needle, 5, 60});
    addSweep(volts, 2, 0, 60, 8);
    EXPECT_EQ(told(Meter::Voltmeter), volts);
    std::vector<Told> amps{{BenchEvent::Needle, 5, 60}};
    addSweep(amps, 2, 0, 30, 8 + 61);
    EXPECT_EQ(told(Meter::Ammeter), amps);
    EXPECT_EQ(scene.calls - start, 2 * (61 + 31));
}

TEST_F(NestedTrace, AnOvertakenSlideMovesNothingAfterTheNewerButtonsJump)
{
    begin();
    during(30, &B::SpeedButton2Click);
    bench.SpeedButton1Click();
    // R1, already in its tray, makes 30 steps, jumps back at the newer click and stays there.
    std::vector<Told> r1;
    addSlide(r1, 540, 0, 29, 0);
    r1.push_back({BenchEvent::Move, 30, 540});
    EXPECT_EQ(told(Resistor::R1), r1);
    std::vector<Told> r2;
    addSlide(r2, 612, 0, 106, 30);
    r2.push_back({BenchEvent::Move, 30 + 107, 397});
    EXPECT_EQ(told(Resistor::R2), r2);
    EXPECT_EQ(scene.calls - start, 71 + 107);
}

TEST_F(NestedTrace, AKeyClosedDuringASlideSweepsWhileTheSlideGoesOn)
{
    begin();
    during(5, &B::Img_vkl1Click);
    bench.SpeedButton1Click();
    std::vector<Told> r1;
    addSlide(r1, 540, 0, 4, 0);
    // The steps of the sweeps come in between: step 5 of the slide follows the 107 rounds of the closing.
    addSlide(r1, 540, 5, 70, 5 + 61 + 46);
    r1.push_back({BenchEvent::Move, 71 + 61 + 46, 397});
    EXPECT_EQ(told(Resistor::R1), r1);
    std::vector<Told> volts{{BenchEvent::Needle, 0, 60}};
    addSweep(volts, 2, 0, 60, 5);
    EXPECT_EQ(told(Meter::Voltmeter), volts);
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

    // The bench shows the chosen circuit as it is: its wiring and resistor places, and the needles at
    // rest with the key open, at its readings with the key closed.
    void expectTheChosenCircuitShown() const
    {
        struct End
        {
            long double resistance;
            bench::Wiring wiring;
            QPoint r1, r2;
            int voltmeter, ammeter;
        };
        const End ends[] = {
            {bench::noCircuit, bench::Wiring::OneResistor, {112, 540}, {112, 612}, 60, 60},
            {bench::resistanceR1, bench::Wiring::OneResistor, {112, 397}, {112, 612}, -60, -30},
            {bench::resistanceR2, bench::Wiring::OneResistor, {112, 540}, {112, 397}, -60, 0},
            {bench::resistanceSeries, bench::Wiring::Series, {112, 397}, {360, 397}, -60, 24},
            {bench::resistanceParallel, bench::Wiring::Parallel, {112, 366}, {112, 442}, 0, -15},
        };
        const auto end = std::find_if(std::begin(ends), std::end(ends),
                                      [this](const End &e) { return e.resistance == bench.Resistance(); });
        ASSERT_NE(end, std::end(ends));
        EXPECT_EQ(scene.wiring, end->wiring);
        EXPECT_EQ(scene.place(Resistor::R1), end->r1);
        EXPECT_EQ(scene.place(Resistor::R2), end->r2);
        const bool closed = bench.KeyClosed() == 1;
        EXPECT_EQ(scene.key, closed ? bench::KeyPicture::Closed : bench::KeyPicture::Open);
        EXPECT_EQ(bench.needleAngle(Meter::Voltmeter), closed ? end->voltmeter : 60);
        EXPECT_EQ(bench.needleAngle(Meter::Ammeter), closed ? end->ammeter : 60);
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
    expectTheChosenCircuitShown();
}

struct StormCase
{
    const char *name;
    std::vector<void (bench::Bench::*)()> clicks; // taken in turn, one at every round
};

class StormOfClicks : public Storm, public ::testing::WithParamInterface<StormCase>
{
};

TEST_P(StormOfClicks, FiveThousandNestedClicksStayWithinTheBoundAndEndWithTheChosenCircuitShown)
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
    expectTheChosenCircuitShown();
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
