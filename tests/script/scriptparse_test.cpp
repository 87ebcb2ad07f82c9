/*
 * Checks how script text becomes a list of actions, and how a bad script is refused with the
 * number of the offending line and a message. Most tests hand parseScript() a QString; the last
 * one goes through readScript(), which takes a device and so can meet bytes that are no valid
 * text. The tests of the two bounds try the largest input that is still accepted and then one step
 * more, so a bound that moves by one is noticed.
 */
#include "script.h"
#include "support/namedrows.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using namedrows::PrintTo;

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
                                                           "shot out dir/page one.png\n"
                                                           "shot page#1.png\t# a '#' in a word is no comment\n"),
                                            &error);
    // Stops the test when parsing failed, as the result is dereferenced from here on.
    ASSERT_TRUE(parsed) << error.message.toStdString();
    const auto &a = parsed->actions;
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0].line, 2);
    EXPECT_EQ(a[0].kind, ScriptAction::Kind::ClickControl);
    EXPECT_EQ(a[0].name, QStringLiteral("Btn_exp1"));
    EXPECT_TRUE(a[0].plain());
    // Two words after click are read as a point, a single word as the name of a control.
    EXPECT_EQ(a[1].point, QPoint(100, 200));
    EXPECT_EQ(a[2].at, 12);
    EXPECT_FALSE(a[2].plain());
    EXPECT_EQ(a[3].kind, ScriptAction::Kind::Key);
    EXPECT_EQ(a[4].at, 3);
    EXPECT_EQ(a[4].name, QStringLiteral("Escape"));
    EXPECT_EQ(a[5].kind, ScriptAction::Kind::Shot);
    // The file name of a shot is the rest of the line, inner spaces included.
    EXPECT_EQ(a[5].name, QStringLiteral("out dir/page one.png"));
    // plain() is more than the absence of `at`: a shot has none and still is not plain.
    EXPECT_FALSE(a[5].plain());
    EXPECT_EQ(a[6].name, QStringLiteral("page#1.png"));
}

// One line of script that must be refused; `says` is a part of the message, not the whole of it.
struct BadLine
{
    const char *name;
    const char *text;
    const char *says;
};

class ScriptParseError : public ::testing::TestWithParam<BadLine>
{
};

// The bad line stands third, after a comment that must be counted. The good lines around it do not
// save the script: the result is empty as a whole.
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
                      BadLine{"at_zero", "at 0 click Img_vkl1", "from 1 to 2147483647"},
                      BadLine{"at_not_number", "at x click Img_vkl1", "from 1 to 2147483647"},
                      BadLine{"at_past_the_int_range", "at 2147483648 click Img_vkl1", "got \"2147483648\""},
                      BadLine{"at_far_past_the_int_range", "at 99999999999999999999 click Img_vkl1",
                              "from 1 to 2147483647"},
                      BadLine{"click_past_the_int_range", "click 4294967297 10", "two whole numbers"},
                      BadLine{"escape_sequence_quoted", "\x1b[2Jpress\x1b]0;title\x07", "\"\\u001b[2Jpress"},
                      BadLine{"bidi_override_quoted", "pre\xe2\x80\xaess", "\"pre\\u202ess\""},
                      BadLine{"quote_and_backslash_escaped", "pr\"e\\ss", "\"pr\\\"e\\\\ss\""},
                      BadLine{"at_alone", "at 4", "needs a command"},
                      BadLine{"at_twice", "at 4 at 5 click Img_vkl1", "cannot follow"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ScriptParse, ALineLongerThanTheBoundIsABadLine)
{
    // "click " takes 6 bytes, so this line is exactly as long as the bound allows.
    const QString longest =
        QStringLiteral("click ") + QString(script::maxScriptLineBytes - 6, QLatin1Char('a'));
    script::ScriptError error;
    // The newline is not counted, or this line would already be one byte too long.
    EXPECT_TRUE(script::parseScript(longest + QLatin1Char('\n'), &error)) << error.message.toStdString();
    EXPECT_FALSE(script::parseScript(longest + QStringLiteral("a\nclick Btn_exp1\n"), &error));
    EXPECT_EQ(error.line, 1);
    EXPECT_TRUE(error.message.contains(QStringLiteral("longer than 4096 bytes")))
        << error.message.toStdString();
    // The bound counts bytes, not characters: 2-byte letters reach it at half the number.
    const QString cyrillic =
        QStringLiteral("click ") + QString(script::maxScriptLineBytes / 2, QChar(0x0436));
    // 6 + 2 * 2048 = 4102 bytes, although the line has only 2054 characters.
    EXPECT_FALSE(script::parseScript(cyrillic, &error));
}

// Comment lines count towards the bound although they give no action. The newline after the last
// allowed line does not open another one, so the full text still parses.
TEST(ScriptParse, AScriptWithMoreLinesThanTheBoundIsRefusedAtTheFirstLineTooMany)
{
    QString text;
    for (int i = 0; i < script::maxScriptLines; ++i)
        text += QStringLiteral("#\n");
    script::ScriptError error;
    EXPECT_TRUE(script::parseScript(text, &error)) << error.message.toStdString();
    EXPECT_FALSE(script::parseScript(text + QStringLiteral("click Btn_exp1\n"), &error));
    EXPECT_EQ(error.line, script::maxScriptLines + 1);
}

TEST(ScriptRead, ALineThatIsNotUtf8IsABadLine)
{
    // The bytes 0xff and 0xfe do not occur in UTF-8. QBuffer works on this array itself and makes
    // no copy, so the array has to outlive it.
    QByteArray bytes("click Btn_exp1\nclick \xff\xfe\n");
    QBuffer in(&bytes);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    script::ScriptError error;
    EXPECT_FALSE(script::readScript(in, &error));
    EXPECT_EQ(error.line, 2);
    EXPECT_TRUE(error.message.contains(QStringLiteral("not UTF-8"))) << error.message.toStdString();
}

} // namespace
