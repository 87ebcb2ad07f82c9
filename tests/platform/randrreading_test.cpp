// Which CRTC stands for the primary screen, which mode shows a size on every output of a CRTC, and the
// size a turned monitor shows, reckoned from a layout read as values.

#include "randrreading.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::CrtcLayout;
using platform::RandrReading;

// The ids need only differ from one another and from 0, which marks a CRTC without a mode and a
// reading without a primary output. mode1600 and mode1600at50 share one size, so a size alone does
// not settle the mode.
constexpr std::uint64_t mode1920 = 0x5e;
constexpr std::uint64_t mode1600 = 0x5f;
constexpr std::uint64_t mode1600at50 = 0x60;
constexpr std::uint64_t panel = 0x4e;
constexpr std::uint64_t projector = 0x4f;

// A panel on CRTC 0x3e and a projector on CRTC 0x3f beside it, a third CRTC off.
RandrReading twoMonitors()
{
    RandrReading reading;
    // Wide enough for both monitors side by side: 1920 + 1920 = 3840.
    reading.screen = QSize(3840, 1080);
    reading.primaryOutput = panel;
    reading.modes = {{mode1920, QSize(1920, 1080), 60.0},
                     {mode1600, QSize(1600, 900), 60.0},
                     {mode1600at50, QSize(1600, 900), 50.0}};
    // The second CRTC starts at x = 1920, where the first ends. Rotation 1 is RandR's value for an
    // unturned picture, and mode 0 is what makes the third CRTC off.
    reading.crtcs = {CrtcLayout{0x3e, mode1920, QPoint(0, 0), QSize(1920, 1080), 1, {panel}},
                     CrtcLayout{0x3f, mode1920, QPoint(1920, 0), QSize(1920, 1080), 1, {projector}},
                     CrtcLayout{0x40, 0, QPoint(0, 0), QSize(0, 0), 1, {}}};
    // The projector must not list mode1600: the ModeFor test with both outputs on one CRTC depends
    // on that gap.
    reading.outputs = {{panel, true, true, 0x3e, {mode1920, mode1600, mode1600at50}},
                       {projector, true, true, 0x3f, {mode1920, mode1600at50}}};
    return reading;
}

struct PrimaryCase
{
    const char *name;
    // Works on a fresh twoMonitors(), so no case sees the change of another. Only lambdas without
    // captures convert to this pointer.
    void (*change)(RandrReading &);
    // A position in reading.crtcs, not a CRTC id; nothing when no output shows a picture.
    std::optional<std::size_t> expected;
};

class PrimaryCrtc : public testing::TestWithParam<PrimaryCase>
{
};

TEST_P(PrimaryCrtc, IsTheFirstThatShowsSomething)
{
    RandrReading reading = twoMonitors();
    GetParam().change(reading);
    EXPECT_EQ(platform::primaryCrtcIndex(reading), GetParam().expected);
}

// The untouched reading gives 0. Each single change that keeps the panel from showing, be it the
// output's flags, its CRTC or that CRTC's mode, moves the answer to the projector's CRTC at 1.
INSTANTIATE_TEST_SUITE_P(
    Reading, PrimaryCrtc,
    testing::Values(PrimaryCase{"PrimaryOutput", [](RandrReading &) {}, 0},
                    PrimaryCase{"ProjectorPrimary", [](RandrReading &r) { r.primaryOutput = projector; }, 1},
                    PrimaryCase{"NoPrimaryFirstOutput", [](RandrReading &r) { r.primaryOutput = 0; }, 0},
                    PrimaryCase{"PrimaryDisconnected",
                                [](RandrReading &r) { r.outputs[0].connected = false; }, 1},
                    PrimaryCase{"PrimaryUnread", [](RandrReading &r) { r.outputs[0].known = false; }, 1},
                    PrimaryCase{"PrimaryWithoutCrtc", [](RandrReading &r) { r.outputs[0].crtc = 0; }, 1},
                    PrimaryCase{"PrimaryCrtcOff", [](RandrReading &r) { r.crtcs[0].mode = 0; }, 1},
                    PrimaryCase{"OutputsInServerOrder",
                                [](RandrReading &r) {
                                    // Without a primary the order of the outputs decides, not that
                                    // of the CRTCs. After the swap the projector comes first and
                                    // names CRTC 0x3f, which is still at index 1.
                                    r.primaryOutput = 0;
                                    std::swap(r.outputs[0], r.outputs[1]);
                                },
                                1},
                    PrimaryCase{"NothingShown",
                                [](RandrReading &r) {
                                    // The third CRTC has mode 0 from the start, so with these two
                                    // off none is left to fall back on.
                                    r.crtcs[0].mode = 0;
                                    r.crtcs[1].mode = 0;
                                },
                                std::nullopt}),
    [](const testing::TestParamInfo<PrimaryCase> &info) { return std::string(info.param.name); });

TEST(ModeFor, IsAModeEveryOutputOfTheCrtcOffers)
{
    RandrReading reading = twoMonitors();
    EXPECT_EQ(platform::modeFor(reading, reading.crtcs[0], QSize(1600, 900)), mode1600);
    // Both outputs on one CRTC: the projector lacks the 60 Hz timing, so the shared 50 Hz one is taken.
    reading.crtcs[0].outputs = {panel, projector};
    EXPECT_EQ(platform::modeFor(reading, reading.crtcs[0], QSize(1600, 900)), mode1600at50);
    // The panel still offers both 1600 x 900 modes, but the projector now has none of that size,
    // so there is no common mode.
    reading.outputs[1].modes = {mode1920};
    EXPECT_EQ(platform::modeFor(reading, reading.crtcs[0], QSize(1600, 900)), std::nullopt);
}

TEST(ModeFor, IsNothingWhereAnOutputWasNotRead)
{
    RandrReading reading = twoMonitors();
    // The panel's modes are still listed here; the cleared flag alone must keep them from being
    // used.
    reading.outputs[0].known = false;
    EXPECT_EQ(platform::modeFor(reading, reading.crtcs[0], QSize(1600, 900)), std::nullopt);
    // The CRTC still names the panel, whose entry is now gone from the outputs. An id that cannot
    // be looked up counts like an unread output.
    reading.outputs.erase(reading.outputs.begin());
    EXPECT_EQ(platform::modeFor(reading, reading.crtcs[0], QSize(1600, 900)), std::nullopt);
}

TEST(ShownModeSize, IsTheModesSizeTurnedAsTheCrtcIs)
{
    RandrReading reading = twoMonitors();
    // A scaling transform makes the CRTC larger than its mode; the mode's size counts.
    reading.crtcs[0].size = QSize(2400, 1350);
    EXPECT_EQ(platform::shownModeSize(reading, reading.crtcs[0]), QSize(1920, 1080));
    // In RandR's rotation bits 2 and 8 are the quarter turns, which swap width and height: 1920 x
    // 1080 shows as 1080 x 1920.
    for (const int rotation : {2, 8}) {
        reading.crtcs[0].rotation = rotation;
        EXPECT_EQ(platform::shownModeSize(reading, reading.crtcs[0]), QSize(1080, 1920)) << rotation;
    }
    // A half turn leaves width and height as they are.
    reading.crtcs[0].rotation = 4;
    EXPECT_EQ(platform::shownModeSize(reading, reading.crtcs[0]), QSize(1920, 1080));
    // A mode the resources do not list: the CRTC's own size.
    reading.crtcs[0].mode = 0x99;
    EXPECT_EQ(platform::shownModeSize(reading, reading.crtcs[0]), QSize(2400, 1350));
}

TEST(PlanOutputMode, SwitchesThePrimaryAndMovesTheMonitorBeyond)
{
    const std::optional<platform::OutputPlan> plan =
        platform::planOutputMode(twoMonitors(), QSize(1600, 900));
    // Stops the test here, since the lines below dereference the plan.
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->now, platform::layoutOf(twoMonitors()));
    ASSERT_TRUE(plan->planned);
    EXPECT_EQ(plan->planned->crtcs[0].mode, mode1600);
    // The panel shrinks from 1920 to 1600 wide, so the projector moves left by 320 to stay against
    // its edge.
    EXPECT_EQ(plan->planned->crtcs[1].position, QPoint(1600, 0));
    // With no outputs no primary CRTC can be found, and so there is no plan at all.
    RandrReading noOutputs = twoMonitors();
    noOutputs.outputs.clear();
    EXPECT_FALSE(platform::planOutputMode(noOutputs, QSize(1600, 900)));
}

} // namespace
