// The colours the pages' texts take from the desktop: its own where they read on what lies under
// them, a standard one where a high-contrast theme's would vanish.

#include "support/namedrows.h"

#include "layoutcolors.h"

#include <gtest/gtest.h>

namespace {

using namedrows::PrintTo;

struct ReadableCase
{
    const char *name;
    QRgb text;
    QRgb background;
    bool kept; // the text colour kept, not the standard one
};

class ReadableOn : public ::testing::TestWithParam<ReadableCase>
{
};

TEST_P(ReadableOn, KeepsTheTextColourOnlyAtFourAndAHalfToOne)
{
    const ReadableCase &row = GetParam();
    const QColor standard(0x12, 0x34, 0x56);
    const QColor chosen = ui::readableOn(QColor(row.text), QColor(row.background), standard);
    EXPECT_EQ(chosen, row.kept ? QColor(row.text) : standard);
}

INSTANTIATE_TEST_SUITE_P(
    Themes, ReadableOn,
    ::testing::Values(ReadableCase{"BlackOnWhite", 0x000000, 0xffffff, true},
                      ReadableCase{"StandardWindowFrameOnWhite", 0x646464, 0xffffff, true},
                      // High Contrast Black: white text, yellow text, for a black window.
                      ReadableCase{"HighContrastWhiteOnWhite", 0xffffff, 0xffffff, false},
                      ReadableCase{"HighContrastYellowOnWhite", 0xffff00, 0xffffff, false},
                      ReadableCase{"HighContrastWhiteOnItsBlackButton", 0xffffff, 0x000000, true},
                      ReadableCase{"BlackOnABlackButton", 0x000000, 0x000000, false},
                      // #767676 is the lightest grey at 4.5:1 on white; #777777 falls short.
                      ReadableCase{"LightestReadableGrey", 0x767676, 0xffffff, true},
                      ReadableCase{"GreyJustShort", 0x777777, 0xffffff, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
