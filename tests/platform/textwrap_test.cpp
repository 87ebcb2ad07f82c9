/*
 * Checks that text breaks only at spaces into lines no wider than a given width. wrapAtSpaces
 * measures through a function passed to it, so the table of cases runs with a plain character
 * count in place of a font.
 */
#include "textwrap.h"
#include "support/namedrows.h"

#include <gtest/gtest.h>

namespace {

using namedrows::PrintTo;

// One pixel per character keeps the expected breaks readable.
int charWidth(const QString &text)
{
    return int(text.size());
}

struct WrapCase
{
    const char *name;
    const char *text;
    int width;
    // The lines from top to bottom; empty text still gives one empty line.
    QStringList expected;
};

class WrapAtSpaces : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(WrapAtSpaces, BreaksLikeAWordWrappingLabel)
{
    const WrapCase &c = GetParam();
    EXPECT_EQ(platform::wrapAtSpaces(QString::fromUtf8(c.text), c.width, charWidth), c.expected);
}

// "ab  cd  ef" at 6: "ab  cd" fills the line exactly, and both spaces before "ef" go with the
// break. Trailing spaces do not count towards the width: "ab cd  " has 7 characters but stays
// whole at 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapAtSpaces,
    ::testing::Values(
        WrapCase{"fits_on_one_line", "ab cd", 5, {"ab cd"}},
        WrapCase{"double_spaces_kept_inside_a_line", "ab  cd  ef", 6, {"ab  cd", "ef"}},
        WrapCase{"spaces_at_a_break_dropped", "ab  cd", 3, {"ab", "cd"}},
        WrapCase{"leading_space_kept", " 3.  x", 6, {" 3.  x"}},
        WrapCase{"long_word_alone", "abcdefgh ij", 4, {"abcdefgh", "ij"}},
        WrapCase{"leading_space_kept_on_the_first_of_several_lines", " 3.  ab cd", 7, {" 3.  ab", "cd"}},
        WrapCase{"line_exactly_as_wide_as_the_label_fits", "abc def", 7, {"abc def"}},
        WrapCase{"single_space_after_double_spaces_kept", "ab  cd e  fg", 9, {"ab  cd e", "fg"}},
        WrapCase{"trailing_spaces_kept_on_the_line_that_fits", "ab cd  ", 7, {"ab cd  "}},
        WrapCase{"trailing_spaces_start_no_line_of_their_own", "ab cd  ", 5, {"ab cd  "}},
        WrapCase{"trailing_spaces_stay_with_the_wrapped_last_word", "ab cd  ", 3, {"ab", "cd  "}},
        WrapCase{"empty", "", 10, {""}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
