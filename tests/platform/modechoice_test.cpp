// The choice of an output's mode for a screen size, on outputs standing upright and turned a quarter:
// the size read at start must find its mode again when it is asked for at the end.

#include "modechoice.h"
#include "support/namedrows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namedrows::PrintTo;

using platform::OutputMode;

const std::vector<OutputMode> landscapeModes = {
    {1, QSize(1920, 1080), 60.0},
    {2, QSize(1600, 900), 60.0},
    {3, QSize(1280, 1024), 60.02},
};

std::vector<OutputMode> withPortraitMode()
{
    std::vector<OutputMode> modes = landscapeModes;
    modes.push_back({4, QSize(900, 1600), 60.0});
    return modes;
}

struct ChoiceCase
{
    const char *name;
    std::vector<OutputMode> modes;
    bool quarterTurned;
    QSize wanted;
    double currentRate;
    std::optional<std::uint64_t> expected;
};

class ModeChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(ModeChoice, PicksTheModeThatShowsTheWantedSize)
{
    const ChoiceCase &c = GetParam();
    EXPECT_EQ(platform::chooseMode(c.modes, c.wanted, c.quarterTurned, c.currentRate), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeChoice,
    ::testing::Values(
        ChoiceCase{"upright_switch", landscapeModes, false, QSize(1600, 900), 60.0, 2},
        ChoiceCase{"upright_back", landscapeModes, false, QSize(1920, 1080), 60.0, 1},
        // A portrait screen shows no mode as 1600 x 900: it is left as it stands.
        ChoiceCase{"turned_switch_finds_nothing", landscapeModes, true, QSize(1600, 900), 60.0, std::nullopt},
        // The size read on the turned output (1080 x 1920) is its current mode's.
        ChoiceCase{"turned_back_to_the_size_read", landscapeModes, true, QSize(1080, 1920), 60.0, 1},
        ChoiceCase{"turned_switch_takes_a_portrait_mode", withPortraitMode(), true, QSize(1600, 900), 60.0,
                   4},
        ChoiceCase{"upright_ignores_the_portrait_mode", withPortraitMode(), false, QSize(1600, 900), 60.0, 2},
        ChoiceCase{"unrotated_size_on_a_turned_output_finds_nothing", landscapeModes, true, QSize(1920, 1080),
                   60.0, std::nullopt},
        ChoiceCase{"nearest_refresh_rate",
                   {{1, QSize(1600, 900), 50.0}, {2, QSize(1600, 900), 75.0}, {3, QSize(1600, 900), 59.9}},
                   false,
                   QSize(1600, 900),
                   60.0,
                   3},
        // Two timings of one size at one rate: the first the server lists wins, which is the one it
        // prefers (RandR lists its preferred modes first).
        ChoiceCase{"equal_rates_take_the_first_listed",
                   {{7, QSize(1600, 900), 60.0}, {5, QSize(1600, 900), 60.0}},
                   false,
                   QSize(1600, 900),
                   60.0,
                   7},
        ChoiceCase{"equal_distances_take_the_first_listed",
                   {{1, QSize(1920, 1080), 60.0}, {8, QSize(1600, 900), 50.0}, {6, QSize(1600, 900), 70.0}},
                   false,
                   QSize(1600, 900),
                   60.0,
                   8},
        ChoiceCase{"no_modes", {}, false, QSize(1600, 900), 60.0, std::nullopt}),
    [](const ::testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

class SavedSizeComesBack : public ::testing::TestWithParam<bool>
{
};

// The whole run on one output: the size is read from the current mode, 1600 x 900 asked for, and the
// size read asked for again. The mode at the end is the mode at the start.
TEST_P(SavedSizeComesBack, OnAnOutputTurnedOrNot)
{
    const bool turned = GetParam();
    const std::vector<OutputMode> modes = withPortraitMode();
    const OutputMode &start = modes.front();
    const QSize saved = platform::shownSize(start.size, turned);
    const std::optional<std::uint64_t> during = platform::chooseMode(modes, QSize(1600, 900), turned, 60.0);
    ASSERT_TRUE(during.has_value());
    EXPECT_NE(*during, start.id);
    EXPECT_EQ(platform::chooseMode(modes, saved, turned, 60.0), start.id);
}

INSTANTIATE_TEST_SUITE_P(Outputs, SavedSizeComesBack, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "turned" : "upright");
                         });

} // namespace
