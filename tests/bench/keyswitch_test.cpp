/*
 * Checks what a click on the key does to a bench built on a FakeScene. With a circuit chosen,
 * closing swings the voltmeter and then the ammeter from rest to their readings, while opening
 * puts both needles back in one jump. The recorder gathers the bench's events and the scene counts
 * ProcessMessages calls, so the tests compare the angles drawn with the calls made for them.
 */
#include "fakescene.h"
#include "support/namedrows.h"

#include "readings.h"
#include "resistances.h"

#include <gtest/gtest.h>

namespace {

using namedrows::PrintTo;

using bench::Meter;

class KeySwitch : public ::testing::Test
{
protected:
    // Declaration order matters: the bench is built on the scene and the recorder on both, so each
    // must already exist when the next is constructed.
    FakeScene scene;
    bench::Bench bench{scene};
    BenchRecorder recorder{bench, scene};
};

// The readings table, with what each meter then reads.
struct ReadingRow
{
    const char *name;
    void (bench::Bench::*button)();
    bench::Sweep voltmeter;
    // The end angle repeats what the sweep implies, 60 − step·last, as a separate check: {2, 45}
    // ends at 60 − 90 = −30.
    int voltmeterEnd;
    double volts;
    bench::Sweep ammeter;
    int ammeterEnd;
    double amperes;
};

class Reading : public KeySwitch, public ::testing::WithParamInterface<ReadingRow>
{
};

TEST_P(Reading, ClosingSwingsTheVoltmeterThenTheAmmeterToTheReading)
{
    const ReadingRow &row = GetParam();
    (bench.*row.button)();
    // Drops what the circuit button itself recorded, so that the angles below come from the
    // closing alone.
    recorder.events.clear();
    const int calls = scene.calls;
    bench.Img_vkl1Click();

    EXPECT_EQ(bench.KeyClosed(), 1);
    EXPECT_EQ(scene.key, bench::KeyPicture::Closed);
    const std::vector<int> volts = recorder.angles(Meter::Voltmeter);
    const std::vector<int> amps = recorder.angles(Meter::Ammeter);
    EXPECT_EQ(volts, sweepAngles(row.voltmeter.step, row.voltmeter.last));
    EXPECT_EQ(amps, sweepAngles(row.ammeter.step, row.ammeter.last));
    ASSERT_FALSE(volts.empty());
    ASSERT_FALSE(amps.empty());
    EXPECT_EQ(volts.back(), row.voltmeterEnd);
    EXPECT_EQ(amps.back(), row.ammeterEnd);
    // Rest is 60°, and a volt takes 20° of swing where an ampere takes 60°: −60 reads 120 / 20 = 6
    // V, −30 reads 90 / 60 = 1.5 A.
    EXPECT_DOUBLE_EQ((60 - volts.back()) / 20.0, row.volts);
    EXPECT_DOUBLE_EQ((60 - amps.back()) / 60.0, row.amperes);
    // Ohm's law ties the two readings to the stored resistance; the tolerance absorbs rounding in
    // the conversion to double and the division.
    EXPECT_NEAR(row.volts / double(bench.Resistance()), row.amperes, 1e-12);
    // Each drawn position costs one ProcessMessages call: R1 alone makes 61 + 46 = 107.
    EXPECT_EQ(scene.calls - calls, int(volts.size() + amps.size()));

    // The whole voltmeter sweep comes before the first ammeter position.
    int lastVolt = -1;
    int firstAmp = -1;
    for (int i = 0; i < int(recorder.events.size()); ++i)
        if (recorder.events[i].kind == BenchEvent::Needle) {
            if (recorder.events[i].meter == Meter::Voltmeter)
                lastVolt = i;
            else if (firstAmp < 0)
                firstAmp = i;
        }
    EXPECT_LT(lastVolt, firstAmp);
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, Reading,
    ::testing::Values(
        ReadingRow{"R1_alone", &bench::Bench::SpeedButton1Click, {2, 60}, -60, 6.0, {2, 45}, -30, 1.5},
        ReadingRow{"R2_alone", &bench::Bench::SpeedButton2Click, {2, 60}, -60, 6.0, {2, 30}, 0, 1.0},
        ReadingRow{"series", &bench::Bench::SpeedButton3Click, {2, 60}, -60, 6.0, {2, 18}, 24, 0.6},
        ReadingRow{"parallel", &bench::Bench::SpeedButton4Click, {2, 30}, 0, 3.0, {1, 75}, -15, 1.25}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeySwitch, ClosingWithNoCircuitMovesNoNeedleAndOpeningPutsBothAtRest)
{
    bench.Img_vkl1Click();
    EXPECT_EQ(bench.KeyClosed(), 1);
    EXPECT_EQ(scene.key, bench::KeyPicture::Closed);
    EXPECT_TRUE(recorder.angles(Meter::Voltmeter).empty());
    EXPECT_TRUE(recorder.angles(Meter::Ammeter).empty());

    recorder.events.clear();
    bench.Img_vkl1Click();
    EXPECT_EQ(bench.KeyClosed(), 0);
    EXPECT_EQ(scene.key, bench::KeyPicture::Open);
    // The order is part of the contract: state first, then the key picture, then the ammeter's
    // needle before the voltmeter's.
    EXPECT_EQ(recorder.kinds(), (std::vector<BenchEvent::Kind>{BenchEvent::State, BenchEvent::Key,
                                                               BenchEvent::Needle, BenchEvent::Needle}));
    EXPECT_EQ(recorder.events[2].meter, Meter::Ammeter);
    EXPECT_EQ(recorder.events[2].degrees, 60);
    EXPECT_EQ(recorder.events[3].meter, Meter::Voltmeter);
    EXPECT_EQ(scene.calls, 0) << "opening never animates";
}

// Starts from needles standing at −60 and −30, so returning to 60 is a real move here, yet it must
// add no ProcessMessages call.
TEST_F(KeySwitch, OpeningAfterAReadingJumpsBothNeedlesBack)
{
    bench.SpeedButton1Click();
    bench.Img_vkl1Click();
    const int calls = scene.calls;
    bench.Img_vkl1Click();
    EXPECT_EQ(bench.needleAngle(Meter::Ammeter), 60);
    EXPECT_EQ(bench.needleAngle(Meter::Voltmeter), 60);
    EXPECT_EQ(scene.calls, calls);
}

} // namespace
