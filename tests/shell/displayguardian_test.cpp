// What the display guardian is given and what it does with it at the program's end, without a display:
// the first change of size is guarded, nothing else is, and the saved size comes back only over the
// size the program set.

#include "recordingdisplaymode.h"
#include "support/namedrows.h"

#include "displayguardian.h"
#include "guardeddisplaymode.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace shelltest {
namespace {

using namedrows::PrintTo;

struct GiveBackCase
{
    const char *name;
    QSize saved;
    QSize set;
    QSize now;
    bool expected;
};

class GiveBack : public ::testing::TestWithParam<GiveBackCase>
{
};

TEST_P(GiveBack, OnlyOverTheSizeTheProgramSet)
{
    const GiveBackCase &c = GetParam();
    EXPECT_EQ(platform::shouldGiveBack(c.saved, c.set, c.now), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GiveBack,
    ::testing::Values(
        GiveBackCase{"ended_without_giving_back", QSize(1920, 1080), QSize(1600, 900), QSize(1600, 900),
                     true},
        GiveBackCase{"already_given_back", QSize(1920, 1080), QSize(1600, 900), QSize(1920, 1080), false},
        GiveBackCase{"changed_by_someone_else", QSize(1920, 1080), QSize(1600, 900), QSize(1280, 1024),
                     false},
        GiveBackCase{"nothing_was_changed", QSize(1600, 900), QSize(1600, 900), QSize(1600, 900), false},
        GiveBackCase{"no_size_was_saved", QSize(), QSize(1600, 900), QSize(1600, 900), false}),
    [](const ::testing::TestParamInfo<GiveBackCase> &info) { return std::string(info.param.name); });

// Records what it is asked to guard.
class RecordingGuardian : public platform::DisplayGuardian
{
public:
    explicit RecordingGuardian(std::vector<std::pair<QSize, QSize>> &guarded) : guarded_(guarded) {}
    bool guard(QSize saved, QSize set, const QByteArray &, const QByteArray &) override
    {
        guarded_.emplace_back(saved, set);
        return true;
    }

private:
    std::vector<std::pair<QSize, QSize>> &guarded_;
};

const std::vector<QSize> modes = {QSize(1920, 1080), QSize(1600, 900), QSize(1280, 1024)};

struct GuardCase
{
    const char *name;
    QSize start;
    std::vector<QSize> modes;
    std::vector<std::pair<QSize, QSize>> expected;
};

class GuardedSwitch : public ::testing::TestWithParam<GuardCase>
{
};

// The program's run: the switch to 1600 x 900, someone else's change, the size given back.
TEST_P(GuardedSwitch, OnlyTheFirstChangeIsGuarded)
{
    const GuardCase &c = GetParam();
    std::vector<std::pair<QSize, QSize>> guarded;
    auto recording = std::make_unique<RecordingDisplayMode>(c.start, c.modes);
    RecordingDisplayMode &inner = *recording;
    platform::GuardedDisplayMode display(std::move(recording), std::make_unique<RecordingGuardian>(guarded));
    display.setResolution(1600, 900);
    inner.setResolution(1280, 1024);
    display.setResolution(std::uint16_t(c.start.width()), std::uint16_t(c.start.height()));
    EXPECT_EQ(guarded, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuardedSwitch,
    ::testing::Values(
        GuardCase{"switched", QSize(1920, 1080), modes, {{QSize(1920, 1080), QSize(1600, 900)}}},
        GuardCase{"already_1600x900", QSize(1600, 900), modes, {}},
        // No 1600 x 900: the switch changes nothing, and giving back someone else's change is no switch.
        GuardCase{"no_1600x900_mode", QSize(1920, 1080), {QSize(1920, 1080), QSize(1280, 1024)}, {}}),
    [](const ::testing::TestParamInfo<GuardCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace shelltest
