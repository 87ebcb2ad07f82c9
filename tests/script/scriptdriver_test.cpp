/*
 * Plays short scripts of clicks and keys on the bench window and checks the trace that comes back,
 * one JSON line per event. A test joins its script with lines(), hands it to playScript(), then
 * reads either the raw text, where the exact bytes matter, or the parsed events and the final
 * line. The running count pm ties the tests together: it counts message rounds, so a sum such as
 * 71 + 61 + 46 tells which animations ran to their end. The nested tests use `at` lines to act in
 * the middle of an animation, at a round counted from the plain action before them.
 */
#include "scriptrun.h"
#include "support/namedrows.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using namedrows::PrintTo;

QString lines(std::initializer_list<const char *> script)
{
    QString text;
    for (const char *line : script)
        text += QString::fromUtf8(line) + QLatin1Char('\n');
    return text;
}

// Both ends are included: sweep(2, 9) gives the ten angles 60, 58, ... 42. The first is the rest
// position of 60, because a sweep draws that angle before it turns the needle.
std::vector<int> sweep(int step, int last, int from = 0)
{
    std::vector<int> angles;
    for (int i = from; i <= last; ++i)
        angles.push_back(60 - step * i);
    return angles;
}

// Compares whole lines as bytes, because parsing them would hide a change in key order or in the
// way numbers are written. pm stays 0 throughout, as the task button starts no animation.
TEST(ScriptTrace, OpeningTheTaskPageEndsWithTheFinalLineInItsFixedShape)
{
    const ScriptRun run = playScript(lines({"click Btn_exp1"}));
    const QList<QByteArray> text = run.text.trimmed().split('\n');
    // An ASSERT, so that a shorter trace ends the test here instead of being indexed past its end
    // below.
    ASSERT_EQ(text.size(), 6);
    EXPECT_EQ(text[0], QByteArray(R"({"ev":"page","pm":0,"shown":"GB2"})"));
    EXPECT_EQ(text[1], QByteArray(R"({"ev":"picture","pm":0,"ctl":"Img_vkl1","from":"Img_k0"})"));
    EXPECT_EQ(text[2], QByteArray(R"({"ev":"needle","pm":0,"meter":"A","angle":60,"end":[5,42]})"));
    EXPECT_EQ(text[3], QByteArray(R"({"ev":"needle","pm":0,"meter":"V","angle":60,"end":[5,42]})"));
    EXPECT_EQ(text[4], QByteArray(R"({"ev":"picture","pm":0,"ctl":"Img_f","from":"Img_f1"})"));
    // The adjacent literals join into one line. The tops 540 and 612 are the trays of the two
    // resistors, from which the slides in the tests below start.
    EXPECT_EQ(text[5],
              QByteArray(R"({"ev":"final","pm":0,"page":"GB2","KeyClosed":0,"Resistance":0,)"
                         R"("Img_R1":[112,540],"Img_R2":[112,612],"Img_f":"Img_f1","Img_vkl1":"Img_k0",)"
                         R"("needleA":60,"needleV":60,"closed":false})"));
}

// isNull() is false for a key that is absent, since Qt gives an undefined value then. The needles
// must therefore be written out as null for as long as nothing has set them.
TEST(ScriptTrace, AnEmptyScriptLeavesTheWindowAsItStarted)
{
    const ScriptRun run = playScript(QString());
    ASSERT_EQ(run.trace.size(), 1u);
    EXPECT_EQ(run.final().value(QStringLiteral("page")).toString(), QStringLiteral("GB0"));
    EXPECT_TRUE(run.final().value(QStringLiteral("needleA")).isNull());
    EXPECT_TRUE(run.final().value(QStringLiteral("needleV")).isNull());
}

// The parallel value follows from the single circuits, 4 and 6: 4 * 6 / (4 + 6) = 2.4.
TEST(ScriptTrace, ParallelResistanceIsWrittenAsTwoPointFour)
{
    const ScriptRun run = playScript(lines({"click Btn_exp1", "click SpeedButton4", "click Img_vkl1"}));
    EXPECT_EQ(run.final().value(QStringLiteral("Resistance")).toDouble(), 2.4);
    // The closing brace matters twice: it rules out further digits after the 4, and it matches a
    // state line, since in the final line other keys follow Resistance.
    EXPECT_TRUE(run.text.contains(R"("Resistance":2.4})"));
    EXPECT_EQ(run.final().value(QStringLiteral("needleV")).toInt(), 0);
    EXPECT_EQ(run.final().value(QStringLiteral("needleA")).toInt(), -15);
    EXPECT_EQ(run.final().value(QStringLiteral("Img_f")).toString(), QStringLiteral("Img_p"));
    EXPECT_EQ(run.final().value(QStringLiteral("Img_vkl1")).toString(), QStringLiteral("Img_k1"));
}

// Img_R2 goes from 612 to 397, which is 215, an odd distance. 107 steps of 2 bring it to 398, and
// one last move sets it in place, hence 107 + 1 moves.
TEST(ScriptTrace, EveryStepOfASlideIsOneMoveAndOneMessageRound)
{
    const ScriptRun run = playScript(lines({"click Btn_exp1", "click SpeedButton2"}));
    const std::vector<QJsonObject> moves = run.events("move");
    ASSERT_EQ(moves.size(), 107u + 1u);
    for (std::size_t i = 0; i < 107; ++i) {
        EXPECT_EQ(moves[i].value(QStringLiteral("top")).toInt(), 612 - 2 * int(i + 1));
        // A move is written before its own message round, so the first carries pm 0 and the last
        // full step pm 106.
        EXPECT_EQ(moves[i].value(QStringLiteral("pm")).toInt(), int(i));
    }
    // The last move, from 398 to 397, has no message round after it, so the final pm stays at 107.
    EXPECT_EQ(moves.back().value(QStringLiteral("top")).toInt(), 397);
    EXPECT_EQ(run.final().value(QStringLiteral("pm")).toInt(), 107);
}

// Clicks that arrive in the middle of an animation, played through the script's `at` lines.
TEST(ScriptNested, AKeyClickDuringASweepOpensAtOnceAndTheSweepsGoOnUnseen)
{
    // SpeedButton1's slide makes 71 calls; the voltmeter sweep then starts at call 72.
    const ScriptRun run =
        playScript(lines({"click Btn_exp1", "click SpeedButton1", "click Img_vkl1", "at 10 click Img_vkl1"}));
    // The click is due at the tenth round of the closing, when ten angles have been drawn: 60 down
    // to 42 in steps of 2.
    std::vector<int> volts = sweep(2, 9);
    // The opening puts the needle back to rest with one more line. The 51 rounds that the
    // voltmeter sweep still has to make must add no angle after it.
    volts.push_back(60);
    std::vector<int> shown = run.angles("V");
    shown.erase(shown.begin(), shown.begin() + 2); // the task button's and the circuit button's rest
    EXPECT_EQ(shown, volts);
    // The sweeps still make their rounds: the closing's 61 + 46 after the slide's 71.
    EXPECT_EQ(run.final().value(QStringLiteral("pm")).toInt(), 71 + 61 + 46);
    EXPECT_EQ(run.final().value(QStringLiteral("KeyClosed")).toInt(), 0);
    EXPECT_EQ(run.final().value(QStringLiteral("Img_vkl1")).toString(), QStringLiteral("Img_k0"));
    EXPECT_EQ(run.final().value(QStringLiteral("needleV")).toInt(), 60);
    EXPECT_EQ(run.final().value(QStringLiteral("needleA")).toInt(), 60);
}

// The trace, line by line, from the nested click on: what the overtaken animations still do is only
// their message rounds, which the final line counts.
std::vector<QByteArray> traceFrom(const ScriptRun &run, const QByteArray &first)
{
    const QList<QByteArray> text = run.text.trimmed().split('\n');
    // The pm inside the line picks out one moment of the run. If the line does not occur, the
    // result is empty and the caller's comparison fails.
    const auto from = std::find(text.begin(), text.end(), first);
    return {from, text.end()};
}

// The nested click falls at pm 71 + 20 = 91, after the slide and 20 rounds of the voltmeter sweep.
// The opening's four lines share that pm, and the next line is already the final one at 71 + 61 +
// 46 = 178, so a needle line from the overtaken sweeps would break the comparison.
TEST(ScriptNested, TheKeyClickedAgainWhileTheNeedlesSwingEndsTheTraceWithTheOpening)
{
    const ScriptRun run =
        playScript(lines({"click Btn_exp1", "click SpeedButton1", "click Img_vkl1", "at 20 click Img_vkl1"}));
    const std::vector<QByteArray> expected{
        R"({"ev":"state","pm":91,"KeyClosed":0,"Resistance":4})",
        R"({"ev":"picture","pm":91,"ctl":"Img_vkl1","from":"Img_k0"})",
        R"({"ev":"needle","pm":91,"meter":"A","angle":60,"end":[5,42]})",
        R"({"ev":"needle","pm":91,"meter":"V","angle":60,"end":[5,42]})",
        R"({"ev":"final","pm":178,"page":"GB2","KeyClosed":0,"Resistance":4,"Img_R1":[112,397],)"
        R"("Img_R2":[112,612],"Img_f":"Img_f1","Img_vkl1":"Img_k0","needleA":60,"needleV":60,"closed":false})"};
    EXPECT_EQ(traceFrom(run, expected.front()), expected);
}

// The newer click first sends R1 from the middle of its slide back to its tray at 540, then slides
// R2 within the same round of the older slide.
TEST(ScriptNested, ACircuitPressedWhileAnotherSlidesLeavesTheTraceToTheNewerCircuit)
{
    const ScriptRun run =
        playScript(lines({"click Btn_exp1", "click SpeedButton1", "at 30 click SpeedButton2"}));
    std::vector<QByteArray> expected{R"({"ev":"state","pm":30,"KeyClosed":0,"Resistance":6})",
                                     R"({"ev":"needle","pm":30,"meter":"A","angle":60,"end":[5,42]})",
                                     R"({"ev":"needle","pm":30,"meter":"V","angle":60,"end":[5,42]})",
                                     R"({"ev":"picture","pm":30,"ctl":"Img_f","from":"Img_f1"})",
                                     R"({"ev":"move","pm":30,"ctl":"Img_R1","left":112,"top":540})"};
    // R2's slide, then its last jump; R1, back in its tray, stays there while its slide counts on.
    for (int step = 1; step <= 107; ++step)
        expected.push_back(QStringLiteral(R"({"ev":"move","pm":%1,"ctl":"Img_R2","left":112,"top":%2})")
                               .arg(30 + step - 1)
                               .arg(612 - 2 * step)
                               .toUtf8());
    // 30 rounds of R1's slide and 107 of R2's have passed by now, which makes 137.
    expected.push_back(R"({"ev":"move","pm":137,"ctl":"Img_R2","left":112,"top":397})");
    // The slide of R1 still has 71 - 30 = 41 rounds to make once the nested click returns, and
    // they bring pm from 137 to 178 without a move line.
    expected.push_back(
        R"({"ev":"final","pm":178,"page":"GB2","KeyClosed":0,"Resistance":6,"Img_R1":[112,540],)"
        R"("Img_R2":[112,397],"Img_f":"Img_f1","Img_vkl1":"Img_k0","needleA":60,"needleV":60,)"
        R"("closed":false})");
    EXPECT_EQ(traceFrom(run, expected.front()), expected);
}

TEST(ScriptNested, SeveralAtLinesCountFromTheSamePlainAction)
{
    // Open at call 5, close again at call 8: a complete closing runs inside the first.
    const ScriptRun run = playScript(lines({"click Btn_exp1", "click SpeedButton2", "click Img_vkl1",
                                            "at 5 click Img_vkl1", "at 8 click Img_vkl1"}));
    // Two closings are counted in full, 61 + 31 rounds each with this circuit; the opening between
    // them adds none.
    EXPECT_EQ(run.final().value(QStringLiteral("pm")).toInt(), 107 + 2 * (61 + 31));
    EXPECT_EQ(run.final().value(QStringLiteral("KeyClosed")).toInt(), 1);
    EXPECT_EQ(run.final().value(QStringLiteral("needleA")).toInt(), 0);
    EXPECT_TRUE(run.unsentLines().empty());
}

// The parallel button is pressed ten rounds into the first of the two slides of the series button.
// The end positions, the picture and the resistance must all be those of the parallel circuit.
TEST(ScriptNested, ACircuitButtonDuringASlideRunsInFullAndTheOvertakenSlidesMoveNothing)
{
    const ScriptRun run =
        playScript(lines({"click Btn_exp1", "click SpeedButton3", "at 10 click SpeedButton4"}));
    EXPECT_EQ(run.final().value(QStringLiteral("Img_R1")).toArray(), (QJsonArray{112, 366}));
    EXPECT_EQ(run.final().value(QStringLiteral("Img_R2")).toArray(), (QJsonArray{112, 442}));
    EXPECT_EQ(run.final().value(QStringLiteral("Img_f")).toString(), QStringLiteral("Img_p"));
    EXPECT_EQ(run.final().value(QStringLiteral("Resistance")).toDouble(), 2.4);
    // The series button's own slide of R2, 107 rounds, is missing from the sum: the slide of R1
    // that was overtaken counts on to its end, but the one due after it does not start. A closing
    // that is overtaken differs, as its second sweep still makes its rounds.
    EXPECT_EQ(run.final().value(QStringLiteral("pm")).toInt(), 71 + 86 + 82);
    // After the parallel button's last jump nothing moves, though the series slide of R1 goes on.
    const std::vector<QJsonObject> moves = run.events("move");
    ASSERT_FALSE(moves.empty());
    // Ten rounds had passed at the nested click, and the parallel slides add 86 and 82, so the
    // last jump comes at 178. The other 61 rounds up to the final 239 belong to the slide of R1
    // that was overtaken.
    EXPECT_EQ(moves.back().value(QStringLiteral("pm")).toInt(), 10 + 86 + 82);
}

// Leaving the page does not overtake the closing as a second key click does. Both sweeps run on to
// their end angles, so the ammeter stands at -30 in the final line although another page is shown.
TEST(ScriptNested, ThePageButtonDuringASweepSwitchesAtOnceAndTheSweepGoesOnUnseen)
{
    const ScriptRun run =
        playScript(lines({"click Btn_exp1", "click SpeedButton1", "click Img_vkl1", "at 20 click Btn_tit"}));
    const std::vector<QJsonObject> pages = run.events("page");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].value(QStringLiteral("pm")).toInt(), 71 + 20);
    EXPECT_EQ(run.final().value(QStringLiteral("page")).toString(), QStringLiteral("GB0"));
    EXPECT_EQ(run.final().value(QStringLiteral("needleA")).toInt(), -30);
}

// The reset at round 5 falls into the voltmeter sweep, which has 31 rounds with this circuit.
// Resistance goes back to 0, the value before a circuit is chosen, while pm still counts both
// slides and both sweeps in full.
TEST(ScriptNested, TheTaskButtonDuringASweepResetsTheBenchAndTheSweepsGoOnUnseen)
{
    const ScriptRun run =
        playScript(lines({"click Btn_exp1", "click SpeedButton4", "click Img_vkl1", "at 5 click Btn_exp1"}));
    EXPECT_EQ(run.final().value(QStringLiteral("Resistance")).toDouble(), 0.0);
    EXPECT_EQ(run.final().value(QStringLiteral("KeyClosed")).toInt(), 0);
    EXPECT_EQ(run.final().value(QStringLiteral("Img_vkl1")).toString(), QStringLiteral("Img_k0"));
    EXPECT_EQ(run.final().value(QStringLiteral("Img_f")).toString(), QStringLiteral("Img_f1"));
    EXPECT_EQ(run.final().value(QStringLiteral("needleV")).toInt(), 60);
    EXPECT_EQ(run.final().value(QStringLiteral("needleA")).toInt(), 60);
    EXPECT_EQ(run.final().value(QStringLiteral("pm")).toInt(), 86 + 82 + 31 + 76);
}

// Kept in this namespace so that googletest, which looks up a printer by the argument's type,
// finds the PrintTo named by the using-declaration above.
struct CloseCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    // A command without its `at`; the test puts the round in front.
    const char *closer;
};

class ScriptClose : public ::testing::TestWithParam<CloseCase>
{
};

TEST_P(ScriptClose, ACloseDuringAnAnimationLetsEveryRunningOneEndAndNothingMoreIsSent)
{
    // The close comes during the voltmeter sweep of a closing nested in R2's slide.
    const QString closer = QStringLiteral("at 30 ") + QString::fromUtf8(GetParam().closer);
    // Rounds made inside a nested action count too: the closing starts at round 20 of the slide,
    // so round 30 is ten rounds into its voltmeter sweep. The temporary behind constData() lives
    // until this whole statement ends, long enough for lines() to copy the text.
    const ScriptRun run = playScript(
        lines({"click Btn_exp1", "click SpeedButton2", "at 20 click Img_vkl1", closer.toUtf8().constData(),
               "at 40 click SpeedButton1", "click SpeedButton1", "shot never.png", "key Tab"}));
    EXPECT_TRUE(run.final().value(QStringLiteral("closed")).toBool());
    // The sweeps and the slide they interrupted ran all their steps after the close, to their ends.
    EXPECT_EQ(run.final().value(QStringLiteral("Img_R2")).toArray(), (QJsonArray{112, 397}));
    // These are the end angles of a full closing: 61 angles, 2 apart, lead from 60 to -60, and the
    // ammeter comes to rest at 0 after its 31 rounds.
    EXPECT_EQ(run.final().value(QStringLiteral("needleV")).toInt(), -60);
    EXPECT_EQ(run.final().value(QStringLiteral("needleA")).toInt(), 0);
    EXPECT_EQ(run.final().value(QStringLiteral("pm")).toInt(), 107 + 61 + 31);
    // From the close on, no message is processed: the click due at call 40 never comes.
    EXPECT_EQ(run.unsentLines(), (std::vector<int>{5, 6, 7, 8}));
}

INSTANTIATE_TEST_SUITE_P(Closers, ScriptClose,
                         ::testing::Values(CloseCase{"exit_button", "click Btn_close"},
                                           CloseCase{"escape", "key Escape"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ScriptUnsent, AnAtLineWhoseCallNeverComesIsReported)
{
    const ScriptRun run = playScript(lines({"click Btn_exp1", "at 1 click SpeedButton1", "click SpeedButton1",
                                            "at 72 click Img_vkl1", "at 71 key Tab"}));
    // Btn_exp1 makes no call; SpeedButton1 makes 71.
    EXPECT_EQ(run.unsentLines(), (std::vector<int>{2, 4}));
    // The key is still open, so the line reported as unsent was not played late either.
    EXPECT_EQ(run.final().value(QStringLiteral("KeyClosed")).toInt(), 0);
    EXPECT_EQ(run.final().value(QStringLiteral("Img_R1")).toArray(), (QJsonArray{112, 397}));
}

TEST(ScriptKeys, TabMovesTheFocusAndSpacePressesTheFocusedButton)
{
    // The title button has the focus at start: two Tabs reach the task button.
    const ScriptRun run = playScript(lines({"key Tab", "key Tab", "key space"}));
    EXPECT_EQ(run.final().value(QStringLiteral("page")).toString(), QStringLiteral("GB2"));
    // An angle instead of null shows that Space ran the task button's action.
    EXPECT_EQ(run.final().value(QStringLiteral("needleA")).toInt(), 60);
}

// Had the click left the focus on the title button, the same two Tabs would end on the task button
// and the window would stay open.
TEST(ScriptKeys, AClickOnAPushButtonGivesItTheFocusAsARealClickDoes)
{
    // From the task button two Tabs reach the exit button, which Space presses.
    const ScriptRun run = playScript(lines({"click Btn_exp1", "key Tab", "key Tab", "key space"}));
    EXPECT_TRUE(run.final().value(QStringLiteral("closed")).toBool());
    EXPECT_EQ(run.final().value(QStringLiteral("page")).toString(), QStringLiteral("GB2"));
}

// Had the circuit button taken the focus, the Tab would start from there and not from the task
// button.
TEST(ScriptClicks, ACircuitButtonClickLeavesTheFocusWhereItWas)
{
    // The task button keeps the focus: a Tab from it reaches the questions button.
    const ScriptRun run = playScript(lines({"click Btn_exp1", "click SpeedButton1", "key Tab", "key space"}));
    EXPECT_EQ(run.final().value(QStringLiteral("page")).toString(), QStringLiteral("GB4"));
}

// Taking off the page's offset, 568 - 8 and 72 - 8, gives (560, 64) on the page. The corner pixel
// itself must already belong to the key.
TEST(ScriptClicks, APointClickGoesToTheControlUnderIt)
{
    // The key's top-left corner on the task page: the page lies at (8, 8) in the window.
    const ScriptRun run = playScript(lines({"click Btn_exp1", "click 568 72"}));
    EXPECT_EQ(run.final().value(QStringLiteral("KeyClosed")).toInt(), 1);
}

} // namespace
