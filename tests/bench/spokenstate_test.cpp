/*
 * Checks the Russian texts that describe the bench in words, and the moments at which a needle
 * counts as settled. The text tests are tables: an angle becomes a reading with its unit, and a
 * stored resistance becomes the circuit's name and each resistor's place. The settling tests run a
 * real bench on a FakeScene and collect needleSettled signals, using the scene's ProcessMessages
 * calls to look at the bench, or click its key, in the middle of a sweep.
 */
#include "fakescene.h"
#include "support/namedrows.h"

#include "resistances.h"
#include "spokenstate.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namedrows::PrintTo;

using bench::Meter;

struct ReadingTextCase
{
    const char *name;
    Meter meter;
    // The reading grows as the angle falls from 60: (60 − degrees) / 60 amperes or (60 − degrees)
    // / 20 volts. So 24 on the ammeter is 36 / 60 = 0.6, and −40 on the voltmeter is 100 / 20 = 5.
    int degrees;
    const char *text;
};

class ReadingText : public ::testing::TestWithParam<ReadingTextCase>
{
};

TEST_P(ReadingText, IsTheMetersReadingWithADecimalCommaAndItsUnitAsAWord)
{
    const ReadingTextCase &row = GetParam();
    EXPECT_EQ(bench::readingText(row.meter, row.degrees), QString::fromUtf8(row.text));
}

// Fractions take the same unit form whatever their digits, unlike whole numbers, and no trailing
// zeros are spoken: 1.5 stays «1,5». At 58° the ammeter's 2 / 60 = 0.0333… is cut to «0,03».
INSTANTIATE_TEST_SUITE_P(
    Needles, ReadingText,
    ::testing::Values(ReadingTextCase{"AmmeterAtRest", Meter::Ammeter, 60, "0 ампер"},
                      ReadingTextCase{"AmmeterR1", Meter::Ammeter, -30, "1,5 ампера"},
                      ReadingTextCase{"AmmeterR2", Meter::Ammeter, 0, "1 ампер"},
                      ReadingTextCase{"AmmeterSeries", Meter::Ammeter, 24, "0,6 ампера"},
                      ReadingTextCase{"AmmeterParallel", Meter::Ammeter, -15, "1,25 ампера"},
                      ReadingTextCase{"AmmeterFullScale", Meter::Ammeter, -60, "2 ампера"},
                      // One step of 2° is a thirtieth of an ampere: told to the hundredth.
                      ReadingTextCase{"AmmeterOneStep", Meter::Ammeter, 58, "0,03 ампера"},
                      ReadingTextCase{"VoltmeterAtRest", Meter::Voltmeter, 60, "0 вольт"},
                      ReadingTextCase{"VoltmeterFullScale", Meter::Voltmeter, -60, "6 вольт"},
                      ReadingTextCase{"VoltmeterParallel", Meter::Voltmeter, 0, "3 вольта"},
                      // Whole numbers: 1 takes «вольт», 2 to 4 «вольта», 0 and 5 «вольт» again.
                      ReadingTextCase{"VoltmeterOneVolt", Meter::Voltmeter, 40, "1 вольт"},
                      ReadingTextCase{"VoltmeterTwoVolts", Meter::Voltmeter, 20, "2 вольта"},
                      ReadingTextCase{"VoltmeterFiveVolts", Meter::Voltmeter, -40, "5 вольт"},
                      ReadingTextCase{"VoltmeterOneDegree", Meter::Voltmeter, 59, "0,05 вольта"},
                      ReadingTextCase{"VoltmeterOneStep", Meter::Voltmeter, 58, "0,1 вольта"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SpokenState, NamesTheKeysPosition)
{
    EXPECT_EQ(bench::keyStateText(bench::KeyPicture::Open), QStringLiteral("разомкнут"));
    EXPECT_EQ(bench::keyStateText(bench::KeyPicture::Closed), QStringLiteral("замкнут"));
}

// Each circuit by the resistance its button stores, R1 alone and R2 alone apart although they share
// one wiring picture, and where each resistor is then.
struct CircuitTextCase
{
    const char *name;
    // Kept as long double, the type of the stored resistance, because the value itself identifies
    // the circuit: a detour through a narrower type could change 2.4 enough to match nothing.
    long double resistance;
    const char *circuit;
    const char *r1;
    const char *r2;
};

class CircuitText : public ::testing::TestWithParam<CircuitTextCase>
{
};

// A resistance that belongs to no circuit gives an empty name and puts both resistors outside the
// circuit, just as noCircuit does.
TEST_P(CircuitText, NamesTheCircuitAndWhereEachResistorIs)
{
    const CircuitTextCase &row = GetParam();
    EXPECT_EQ(bench::circuitText(row.resistance), QString::fromUtf8(row.circuit));
    EXPECT_EQ(bench::resistorPlaceText(bench::Resistor::R1, row.resistance), QString::fromUtf8(row.r1));
    EXPECT_EQ(bench::resistorPlaceText(bench::Resistor::R2, row.resistance), QString::fromUtf8(row.r2));
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, CircuitText,
    ::testing::Values(
        CircuitTextCase{"None", bench::noCircuit, "", "вне цепи", "вне цепи"},
        CircuitTextCase{"R1", bench::resistanceR1, "резистор эр один", "в цепи", "вне цепи"},
        CircuitTextCase{"R2", bench::resistanceR2, "резистор эр два", "вне цепи", "в цепи"},
        CircuitTextCase{"Series", bench::resistanceSeries, "последовательное соединение", "в цепи", "в цепи"},
        CircuitTextCase{"Parallel", bench::resistanceParallel, "параллельное соединение", "в цепи", "в цепи"},
        // 2.4 Ω as the parallel button stores it, and nothing near it.
        CircuitTextCase{"NearParallel", 2.4000001L, "", "вне цепи", "вне цепи"}),
    [](const auto &info) { return std::string(info.param.name); });

// A needle is told where it comes to rest, not at every step of its swing.
class SettledNeedles : public ::testing::Test
{
protected:
    SettledNeedles()
    {
        // Connected in the constructor, so settlings caused by a test's own clicks are all
        // collected, including those of the circuit button; tests that care only about the key
        // clear the list first.
        QObject::connect(&bench, &bench::Bench::needleSettled,
                         [this](Meter meter, int degrees) { settled.emplace_back(meter, degrees); });
    }

    FakeScene scene;
    bench::Bench bench{scene};
    std::vector<std::pair<Meter, int>> settled;
};

// Closing on R1 draws 61 + 46 = 107 positions but settles only twice, the voltmeter before the
// ammeter because their sweeps run in that order.
TEST_F(SettledNeedles, ASweepSettlesOnceAtItsEnd)
{
    bench.SpeedButton1Click();
    settled.clear();
    bench.Img_vkl1Click();
    const std::vector<std::pair<Meter, int>> expected{{Meter::Voltmeter, -60}, {Meter::Ammeter, -30}};
    EXPECT_EQ(settled, expected);
    EXPECT_EQ(bench.settledAngle(Meter::Voltmeter), -60);
    EXPECT_EQ(bench.settledAngle(Meter::Ammeter), -30);
}

TEST_F(SettledNeedles, NeedlesPutBackAtRestSettleThere)
{
    // A new bench has no settled angle at all until something puts its needles somewhere, which is
    // different from resting at 60°.
    EXPECT_EQ(bench.settledAngle(Meter::Ammeter), std::nullopt);
    bench.ResetBench();
    const std::vector<std::pair<Meter, int>> expected{{Meter::Ammeter, 60}, {Meter::Voltmeter, 60}};
    EXPECT_EQ(settled, expected);
}

TEST_F(SettledNeedles, WhileASweepRunsTheSettledAngleStaysWhereTheNeedleLastRested)
{
    bench.SpeedButton1Click();
    std::vector<std::optional<int>> duringSweep;
    // Installed after the circuit button, so element i belongs to call i of the closing. The 60
    // seen at the start comes from that button, which has already put the needle at rest.
    scene.onProcessMessages = [&](int) { duringSweep.push_back(bench.settledAngle(Meter::Voltmeter)); };
    bench.Img_vkl1Click();
    ASSERT_FALSE(duringSweep.empty());
    // Up to the voltmeter's last position (index 60) it still rests at 60°; from then on it reads 6 V.
    for (std::size_t i = 0; i < 61; ++i)
        EXPECT_EQ(duringSweep[i], 60) << "step " << i;
    // The last calls belong to the ammeter's sweep, by which time the voltmeter has settled at its
    // end.
    EXPECT_EQ(duringSweep.back(), -60);
}

TEST_F(SettledNeedles, AKeyOpenedDuringASweepSettlesAtRestThenTheSweepSettlesAtItsEnd)
{
    bench.SpeedButton1Click();
    const int callsBefore = scene.calls;
    // Scene calls are numbered from the first one ever made, hence the offset. The tenth call of
    // the closing falls at the voltmeter's index 9, 60 − 18 = 42°, and the click runs nested
    // inside that sweep.
    scene.at(callsBefore + 10, [this] { bench.Img_vkl1Click(); });
    settled.clear();
    bench.Img_vkl1Click();
    // The nested opening settles both needles at rest at once. The interrupted sweep then carries
    // on from its own position to −60, and the ammeter's sweep still follows, so the needles end
    // on a reading although the key is open.
    const std::vector<std::pair<Meter, int>> expected{
        {Meter::Ammeter, 60}, {Meter::Voltmeter, 60}, {Meter::Voltmeter, -60}, {Meter::Ammeter, -30}};
    EXPECT_EQ(settled, expected);
    EXPECT_EQ(bench.KeyClosed(), 0);
}

} // namespace
