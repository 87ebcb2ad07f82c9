// What the display guardian is given and what it does with it at the program's end, without a display:
// the first change of size is guarded, nothing else is, and the saved size comes back only over the
// size the program set.

#include "recordingdisplaymode.h"
#include "support/namedrows.h"

#include "displayguardian.h"
#include "guardeddisplaymode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

std::string sizeText(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// Records what it is told, and what the display showed at that moment.
class RecordingGuardian : public platform::DisplayGuardian
{
public:
    RecordingGuardian(const RecordingDisplayMode &display, std::vector<std::string> &told)
        : display_(display), told_(told)
    {
    }
    bool guard(QSize saved, QSize set, const QByteArray &savedLayout,
               const QByteArray &plannedLayout) override
    {
        told_.push_back("guard " + sizeText(saved) + " -> " + sizeText(set) + " on " +
                        sizeText(display_.current()) + ": " + savedLayout.toStdString() + " -> " +
                        plannedLayout.toStdString());
        return true;
    }
    void switched(const QByteArray &setLayout) override
    {
        told_.push_back("switched on " + sizeText(display_.current()) + ": " + setLayout.toStdString());
    }

private:
    const RecordingDisplayMode &display_;
    std::vector<std::string> &told_;
};

const std::vector<QSize> modes = {QSize(1920, 1080), QSize(1600, 900), QSize(1280, 1024)};

struct GuardCase
{
    const char *name;
    QSize start;
    std::vector<QSize> modes;
    const char *problem;
    // What the guardian is told, in order.
    std::vector<std::string> told;
    // The display's own switches over the whole run, the giving back at the end included.
    std::vector<std::string> switches;
};

class GuardedSwitch : public ::testing::TestWithParam<GuardCase>
{
};

std::vector<std::string> switchesOf(const RecordingDisplayMode &display)
{
    std::vector<std::string> switches;
    for (const std::string &call : display.calls()) {
        if (call.starts_with("setResolution"))
            switches.push_back(call);
    }
    return switches;
}

// The program's run: the switch to 1600 x 900, then the size found at start asked for at the end.
TEST_P(GuardedSwitch, GuardedFromBeforeTheSwitchAndOnlyWhatSwitchedIsGivenBack)
{
    const GuardCase &c = GetParam();
    std::vector<std::string> told;
    auto recording = std::make_unique<RecordingDisplayMode>(c.start, c.modes);
    RecordingDisplayMode &inner = *recording;
    if (c.problem)
        inner.setLayoutProblem(QString::fromUtf8(c.problem));
    platform::GuardedDisplayMode display(std::move(recording),
                                         std::make_unique<RecordingGuardian>(inner, told));
    display.setResolution(1600, 900);
    display.setResolution(std::uint16_t(c.start.width()), std::uint16_t(c.start.height()));
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(switchesOf(inner), c.switches);
    EXPECT_EQ(inner.current(), c.start);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuardedSwitch,
    ::testing::Values(
        // The guardian hears of the switch while the display still shows what it had.
        GuardCase{"switched",
                  QSize(1920, 1080),
                  modes,
                  nullptr,
                  {"guard 1920x1080 -> 1600x900 on 1920x1080: size 1920 1080 -> size 1600 900",
                   "switched on 1600x900: size 1600 900"},
                  {"setResolution 1600x900", "setResolution 1920x1080"}},
        GuardCase{"already_1600x900", QSize(1600, 900), modes, nullptr, {}, {}},
        // No 1600 x 900: nothing switches, and nothing is switched back at the end either (a mirror
        // at another mode would be switched to the size asked for).
        GuardCase{
            "no_1600x900_mode", QSize(1920, 1080), {QSize(1920, 1080), QSize(1280, 1024)}, nullptr, {}, {}},
        GuardCase{"display_left_alone",
                  QSize(1920, 1080),
                  modes,
                  "the screen is 1920x1080 while its monitors show 1600x900 of it",
                  {},
                  {}}),
    [](const ::testing::TestParamInfo<GuardCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace shelltest
