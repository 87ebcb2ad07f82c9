#include "script/script.h"

#include <gtest/gtest.h>

namespace {

using script::ScriptAction;

TEST(ScriptParse, ReadsEveryKindOfLineAndSkipsComments)
{
    script::ScriptError error;
    const auto parsed = script::parseScript(QStringLiteral("# a comment\n"
                                                           "click Btn_exp1   # trailing comment\n"
                                                           "\n"
                                                           "  click 100 200\n"
                                                           "at 12 click SpeedButton3\n"
                                                           "key Backtab\n"
                                                           "at 3 key Escape\n"
                                                           "shot out dir/page one.png\n"),
                                            &error);
    ASSERT_TRUE(parsed) << error.message.toStdString();
    const auto &a = parsed->actions;
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].line, 2);
    EXPECT_EQ(a[0].kind, ScriptAction::Kind::ClickControl);
    EXPECT_EQ(a[0].name, QStringLiteral("Btn_exp1"));
    EXPECT_TRUE(a[0].plain());
    EXPECT_EQ(a[1].point, QPoint(100, 200));
    EXPECT_EQ(a[2].at, 12);
    EXPECT_FALSE(a[2].plain());
    EXPECT_EQ(a[3].kind, ScriptAction::Kind::Key);
    EXPECT_EQ(a[4].at, 3);
    EXPECT_EQ(a[4].name, QStringLiteral("Escape"));
    EXPECT_EQ(a[5].kind, ScriptAction::Kind::Shot);
    EXPECT_EQ(a[5].name, QStringLiteral("out dir/page one.png"));
    EXPECT_FALSE(a[5].plain());
}

struct BadLine
{
    const char *name;
    const char *text;
    const char *says;
};

class ScriptParseError : public ::testing::TestWithParam<BadLine>
{
};

TEST_P(ScriptParseError, NamesTheLineAndWhatIsWrong)
{
    script::ScriptError error;
    const QString text = QStringLiteral("click Btn_exp1\n# fine so far\n") +
                         QString::fromUtf8(GetParam().text) + QStringLiteral("\nclick Btn_tit\n");
    EXPECT_FALSE(script::parseScript(text, &error));
    EXPECT_EQ(error.line, 3);
    EXPECT_TRUE(error.message.contains(QString::fromUtf8(GetParam().says))) << error.message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParseError,
    ::testing::Values(BadLine{"unknown_command", "press Btn_exp1", "unknown command"},
                      BadLine{"click_without_target", "click", "control name or two coordinates"},
                      BadLine{"click_three_words", "click 1 2 3", "control name or two coordinates"},
                      BadLine{"click_not_numbers", "click ten 20", "two whole numbers"},
                      BadLine{"key_unknown", "key Delete", "Escape, Tab, Backtab, space, Return"},
                      BadLine{"key_missing", "key", "Escape"},
                      BadLine{"shot_not_png", "shot page.jpg", ".png"},
                      BadLine{"shot_without_file", "shot", ".png"},
                      BadLine{"at_zero", "at 0 click Img_vkl1", "1 or more"},
                      BadLine{"at_not_number", "at x click Img_vkl1", "1 or more"},
                      BadLine{"at_alone", "at 4", "needs a command"},
                      BadLine{"at_twice", "at 4 at 5 click Img_vkl1", "cannot follow"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
