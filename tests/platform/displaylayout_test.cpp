// Where each monitor stands after the primary one switches to 1600 x 900, and the layout's text that
// the guardian is handed.

#include "displaylayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::CrtcLayout;
using platform::DisplayLayout;

// Mode ids that only have to differ from one another, since a CrtcLayout carries its size
// separately. 0x5e is 94 in decimal, the mode that the damaged texts at the end of the file name.
constexpr std::uint64_t mode1920 = 0x5e;
constexpr std::uint64_t mode1600 = 0x5f;
constexpr std::uint64_t mode1366 = 0x61;

// A CRTC that is on and drives a single output. The fifth field is 1 in every row built here; only
// the round-trip test gives it another value.
CrtcLayout crtc(std::uint64_t id, std::uint64_t mode, QRect rect, std::uint64_t output)
{
    return CrtcLayout{id, mode, rect.topLeft(), rect.size(), 1, {output}};
}

// A CRTC that is off: mode 0, an empty size and no outputs. It stays in the layout, because the
// optional modes of a plan are matched to the CRTCs by position.
CrtcLayout off(std::uint64_t id)
{
    return CrtcLayout{id, 0, QPoint(0, 0), QSize(0, 0), 1, {}};
}

// `primary` is an index into `now.crtcs`, while the second member of a DisplayLayout is the
// primary output's id: in "extended_to_the_left" they are 1 and 81. `modes` runs parallel to
// `now.crtcs`. An empty `expected` means that no plan may be made at all, as when the primary CRTC
// is off.
struct PlanCase
{
    const char *name;
    DisplayLayout now;
    std::size_t primary;
    // For each CRTC, its 1600 x 900 mode, if it has one.
    std::vector<std::optional<std::uint64_t>> modes;
    std::optional<DisplayLayout> expected;
};

class PlanResolution : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(PlanResolution, PrimaryAndMirrorsSwitchTheOthersMoveUpToThem)
{
    const PlanCase &c = GetParam();
    const std::optional<DisplayLayout> planned = platform::planResolution(c.now, c.primary, QSize(1600, 900), c.modes);
    // Stops here when only one side has a plan, so that `c.expected` is sure to hold a value where
    // it is dereferenced below.
    ASSERT_EQ(planned.has_value(), c.expected.has_value());
    if (planned) {
        // The texts come first because a mismatch then prints both layouts in readable form; the
        // comparison of the structures follows for whatever the text might not tell.
        EXPECT_EQ(planned->toText().toStdString(), c.expected->toText().toStdString());
        EXPECT_EQ(*planned, *c.expected);
    }
}

// Two monitors side by side: the right one starts at x 1920, the first column past the left one,
// and together they fill a screen of 3840 x 1080.
const QRect left1920(0, 0, 1920, 1080);
const QRect right1920(1920, 0, 1920, 1080);

// A primary that shrinks from 1920 to 1600 columns frees 320, so a monitor to its right goes from
// x 1920 to 1600 and the screen from 3840 to 3520. The height stays 1080, which the other monitor
// still needs. Below the primary the same holds for rows: y 1080 becomes 900, and 2160 becomes
// 1980. A monitor to the left keeps its place. Mirrors are the CRTCs at the primary's corner,
// whatever their size; they must all have the mode, or there is no plan.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlanResolution,
    ::testing::Values(
        PlanCase{"one_monitor",
                 {QSize(1920, 1080), 80, {crtc(60, mode1920, left1920, 80), off(61)}},
                 0,
                 {mode1600, std::nullopt},
                 DisplayLayout{QSize(1600, 900), 80, {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80), off(61)}}},
        PlanCase{"mirrored_both_have_the_mode",
                 {QSize(1920, 1080), 80, {crtc(60, mode1920, left1920, 80), crtc(61, mode1920, left1920, 81)}},
                 0,
                 {mode1600, mode1600 + 100},
                 DisplayLayout{QSize(1600, 900),
                               80,
                               {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80),
                                crtc(61, mode1600 + 100, QRect(0, 0, 1600, 900), 81)}}},
        PlanCase{"mirrored_the_projector_lacks_the_mode",
                 {QSize(1920, 1080), 80, {crtc(60, mode1920, left1920, 80), crtc(61, mode1920, left1920, 81)}},
                 0,
                 {mode1600, std::nullopt},
                 std::nullopt},
        // A panel of 1366 x 768 mirrored on a projector of 1920 x 1080 at the same corner.
        PlanCase{"mirrored_at_different_sizes",
                 {QSize(1920, 1080),
                  80,
                  {crtc(60, mode1366, QRect(0, 0, 1366, 768), 80), crtc(61, mode1920, left1920, 81)}},
                 0,
                 {mode1600, mode1600},
                 DisplayLayout{QSize(1600, 900),
                               80,
                               {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80),
                                crtc(61, mode1600, QRect(0, 0, 1600, 900), 81)}}},
        PlanCase{"extended_to_the_right",
                 {QSize(3840, 1080), 80, {crtc(60, mode1920, left1920, 80), crtc(61, mode1920, right1920, 81)}},
                 0,
                 {mode1600, std::nullopt},
                 DisplayLayout{QSize(3520, 1080),
                               80,
                               {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80),
                                crtc(61, mode1920, QRect(1600, 0, 1920, 1080), 81)}}},
        PlanCase{"extended_to_the_left",
                 {QSize(3840, 1080), 81, {crtc(60, mode1920, left1920, 80), crtc(61, mode1920, right1920, 81)}},
                 1,
                 {std::nullopt, mode1600},
                 DisplayLayout{QSize(3520, 1080),
                               81,
                               {crtc(60, mode1920, left1920, 80), crtc(61, mode1600, QRect(1920, 0, 1600, 900), 81)}}},
        PlanCase{"extended_below",
                 {QSize(1920, 2160), 80, {crtc(60, mode1920, left1920, 80), crtc(61, mode1920, QRect(0, 1080, 1920, 1080), 81)}},
                 0,
                 {mode1600, std::nullopt},
                 DisplayLayout{QSize(1920, 1980),
                               80,
                               {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80),
                                crtc(61, mode1920, QRect(0, 900, 1920, 1080), 81)}}},
        // Three in a row, the primary in the middle: the left one stays, the right one follows.
        PlanCase{"extended_both_ways",
                 {QSize(5760, 1080),
                  81,
                  {crtc(60, mode1920, left1920, 80), crtc(61, mode1920, right1920, 81),
                   crtc(62, mode1920, QRect(3840, 0, 1920, 1080), 82)}},
                 1,
                 {std::nullopt, mode1600, std::nullopt},
                 DisplayLayout{QSize(5440, 1080),
                               81,
                               {crtc(60, mode1920, left1920, 80), crtc(61, mode1600, QRect(1920, 0, 1600, 900), 81),
                                crtc(62, mode1920, QRect(3520, 0, 1920, 1080), 82)}}},
        // A screen larger than its monitors (set so by hand) is left alone when nothing switches.
        PlanCase{"already_1600x900",
                 {QSize(2000, 1000), 80, {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80)}},
                 0,
                 {mode1600},
                 DisplayLayout{QSize(2000, 1000), 80, {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80)}}},
        PlanCase{"primary_off",
                 {QSize(1920, 1080), 80, {off(60), crtc(61, mode1920, left1920, 81)}},
                 0,
                 {std::nullopt, mode1600},
                 std::nullopt}),
    [](const ::testing::TestParamInfo<PlanCase> &info) { return std::string(info.param.name); });

// A laptop's panel (CRTC 60, output 80) and a projector beside it at the right (CRTC 61, output 81):
// as found, as the switch to 1600 x 900 leaves them, and the steps of the switch between (the screen
// holds both places while the CRTCs move).
const DisplayLayout found{
    QSize(3840, 1080), 80, {crtc(60, mode1920, left1920, 80), crtc(61, mode1920, right1920, 81)}};
// The same result that "extended_to_the_right" expects of planResolution: the projector keeps its
// mode and only moves 320 columns to the left.
const DisplayLayout switched{
    QSize(3520, 1080),
    80,
    {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80), crtc(61, mode1920, QRect(1600, 0, 1920, 1080), 81)}};
// The panel has its new mode, but the projector still starts at x 1920, so columns 1600 to 1919
// belong to no monitor and the screen keeps its old width.
const DisplayLayout panelSwitchedOnly{
    QSize(3840, 1080),
    80,
    {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80), crtc(61, mode1920, right1920, 81)}};
// Both CRTCs are in place and reach to column 1600 + 1920 = 3520, while the screen is still 3840
// wide. It serves as a half-finished state for the giving back and as a disagreement for the
// screen check.
const DisplayLayout bothMovedScreenNotShrunk{QSize(3840, 1080), 80, switched.crtcs};

// Three states as text: before the switch, as the program set it, and as it stands now. They are
// raw bytes and not DisplayLayout values, so that rows can also hold the size-only form and text
// that cannot be read.
struct GiveBackCase
{
    const char *name;
    QByteArray found;
    QByteArray set;
    QByteArray now;
    bool expected;
};

class GiveBackLayout : public ::testing::TestWithParam<GiveBackCase>
{
};

TEST_P(GiveBackLayout, OnlyWhatTheProgramChangedAndNobodyElse)
{
    const GiveBackCase &c = GetParam();
    EXPECT_EQ(platform::shouldGiveBackLayout(c.found, c.set, c.now), c.expected)
        << "found " << c.found.toStdString() << "\nset   " << c.set.toStdString() << "\nnow   "
        << c.now.toStdString();
}

// Takes the layout by value, so the shared constant it is called with stays as it is for the other
// rows. `index` has to name an existing CRTC.
DisplayLayout with(DisplayLayout layout, std::size_t index, CrtcLayout changed)
{
    layout.crtcs[index] = std::move(changed);
    return layout;
}

// The layout is given back while each CRTC is as found or as set and the screen has the found
// size, the set size or one that holds both: 1600 x 1200 and 1920 x 1080 give 1920 x 1200. A
// screen of 3600 x 1200 is none of these, so someone else chose it. Nothing is given back when the
// present state is already the found one, or when a text cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GiveBackLayout,
    ::testing::Values(
        GiveBackCase{"as_set", found.toText(), switched.toText(), switched.toText(), true},
        GiveBackCase{"already_as_found", found.toText(), switched.toText(), found.toText(), false},
        GiveBackCase{"nothing_was_switched", found.toText(), found.toText(), found.toText(), false},
        // Ended between the steps of the switch or of the giving back: the screen grown, one CRTC moved.
        GiveBackCase{"cut_after_the_first_crtc", found.toText(), switched.toText(),
                     panelSwitchedOnly.toText(), true},
        GiveBackCase{"cut_before_the_screen_shrank", found.toText(), switched.toText(),
                     bothMovedScreenNotShrunk.toText(), true},
        GiveBackCase{"cut_back_before_the_projector_moved", found.toText(), switched.toText(),
                     DisplayLayout{QSize(3840, 1080), 80, {found.crtcs[0], switched.crtcs[1]}}.toText(),
                     true},
        // A switch between a taller and a wider screen holds both while its CRTC changes.
        GiveBackCase{
            "cut_while_the_screen_holds_both",
            DisplayLayout{QSize(1600, 1200), 80, {crtc(60, mode1600 + 1, QRect(0, 0, 1600, 1200), 80)}}
                .toText(),
            DisplayLayout{QSize(1920, 1080), 80, {crtc(60, mode1920, left1920, 80)}}.toText(),
            DisplayLayout{QSize(1920, 1200), 80, {crtc(60, mode1600 + 1, QRect(0, 0, 1600, 1200), 80)}}
                .toText(),
            true},
        // Someone else moved the projector, or chose another mode, or another primary output.
        GiveBackCase{"projector_moved_by_someone_else", found.toText(), switched.toText(),
                     with(switched, 1, crtc(61, mode1920, QRect(1600, 100, 1920, 1080), 81)).toText(), false},
        GiveBackCase{"panel_mode_chosen_by_someone_else", found.toText(), switched.toText(),
                     with(switched, 0, crtc(60, mode1366, QRect(0, 0, 1366, 768), 80)).toText(), false},
        GiveBackCase{"another_primary", found.toText(), switched.toText(),
                     DisplayLayout{switched.screen, 81, switched.crtcs}.toText(), false},
        GiveBackCase{"another_screen_size", found.toText(), switched.toText(),
                     DisplayLayout{QSize(3600, 1200), 80, switched.crtcs}.toText(), false},
        // The primary screen's size alone, as a server without outputs tells it.
        GiveBackCase{"sizes_as_set", "size 1920 1080", "size 1600 900", "size 1600 900", true},
        GiveBackCase{"sizes_changed_by_someone_else", "size 1920 1080", "size 1600 900", "size 1280 1024",
                     false},
        GiveBackCase{"damaged_text", found.toText(), switched.toText(), "screen", false}),
    [](const ::testing::TestParamInfo<GiveBackCase> &info) { return std::string(info.param.name); });

// `agrees` is false for a layout whose screen is larger than its monitors reach, the trace that a
// switch leaves when it is cut short before the screen shrinks.
struct AgreementCase
{
    const char *name;
    DisplayLayout layout;
    bool agrees;
};

class ScreenAgreement : public ::testing::TestWithParam<AgreementCase>
{
};

TEST_P(ScreenAgreement, ScreenIsTheSizeItsMonitorsTake)
{
    EXPECT_EQ(platform::screenAgreesWithMonitors(GetParam().layout), GetParam().agrees);
}

// The farthest right and bottom edges of the monitors that are on are what counts: `found` reaches
// 1920 + 1920 = 3840 and agrees, while a 1600 x 900 panel alone on a 1920 x 1080 screen does not.
// With every monitor off there is nothing to measure against, and the layout counts as agreeing.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ScreenAgreement,
    ::testing::Values(
        AgreementCase{
            "one_monitor", {QSize(1920, 1080), 80, {crtc(60, mode1920, left1920, 80), off(61)}}, true},
        AgreementCase{"extended", found, true},
        AgreementCase{"switch_cut_short",
                      {QSize(1920, 1080), 80, {crtc(60, mode1600, QRect(0, 0, 1600, 900), 80), off(61)}},
                      false},
        AgreementCase{"two_cut_short", bothMovedScreenNotShrunk, false},
        AgreementCase{"every_monitor_off", {QSize(1024, 768), 80, {off(60), off(61)}}, true}),
    [](const ::testing::TestParamInfo<AgreementCase> &info) { return std::string(info.param.name); });

TEST(DisplayLayoutText, ReadsBackWhatItWrote)
{
    // Varies what the other layouts hold constant: a CRTC with two outputs, a fifth field of 2 and
    // a size taller than wide. The CRTC that is off, with no outputs, stands between two others,
    // so a miscounted output list would spoil the reading of the one after it.
    const DisplayLayout layout{QSize(3840, 1080),
                               80,
                               {crtc(60, mode1920, left1920, 80), off(61),
                                CrtcLayout{62, mode1600, QPoint(1920, 0), QSize(900, 1600), 2, {81, 82}}}};
    const std::optional<DisplayLayout> read = DisplayLayout::fromText(layout.toText());
    ASSERT_TRUE(read.has_value()) << layout.toText().toStdString();
    EXPECT_EQ(*read, layout);
}

struct DamagedText
{
    const char *name;
    const char *text;
};

class DisplayLayoutDamagedText : public ::testing::TestWithParam<DamagedText>
{
};

TEST_P(DisplayLayoutDamagedText, IsRefused)
{
    EXPECT_FALSE(DisplayLayout::fromText(GetParam().text).has_value()) << GetParam().text;
}

// After "crtc" come the id, mode, x, y, width, height, the fifth field, the number of outputs and
// then that many output ids. "crtc_cut_short" ends before the number of outputs;
// "fewer_outputs_than_counted" announces 2 and lists only 80; "too_many_outputs" announces 100000
// for one. The "size" form, which shouldGiveBackLayout takes, is no layout here, and a screen of 0
// x 0 is refused although its text is complete.
INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayLayoutDamagedText,
    ::testing::Values(DamagedText{"empty", ""}, DamagedText{"size_only", "size 1920 1080"},
                      DamagedText{"no_primary", "screen 1920 1080"},
                      DamagedText{"empty_screen", "screen 0 0 primary 80"},
                      DamagedText{"crtc_cut_short", "screen 1920 1080 primary 80 crtc 60 94 0 0 1920 1080 1"},
                      DamagedText{"fewer_outputs_than_counted",
                                  "screen 1920 1080 primary 80 crtc 60 94 0 0 1920 1080 1 2 80"},
                      DamagedText{"not_a_number", "screen 1920 1080 primary 80 crtc 60 x 0 0 1920 1080 1 1 80"},
                      DamagedText{"too_many_outputs",
                                  "screen 1920 1080 primary 80 crtc 60 94 0 0 1920 1080 1 100000 80"}),
    [](const ::testing::TestParamInfo<DamagedText> &info) { return std::string(info.param.name); });

} // namespace
