#include "benchconsistency.h"
#include "scriptrun.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <array>
#include <random>

// Many random scripts of clicks, each arriving at a random point of whatever animation runs; the
// same seeds every run, so a failure can be played again. After the last handler has returned the
// bench must show the chosen circuit as it is, and the trace must agree with it.
namespace {

constexpr int stormScripts = 24;
constexpr int plainClicksPerScript = 8;

// The controls whose clicks do something; the key twice, as a pupil clicks it most.
constexpr std::array<const char *, 8> actingControls{"SpeedButton1", "SpeedButton2", "SpeedButton3",
                                                     "SpeedButton4", "Img_vkl1",     "Img_vkl1",
                                                     "Btn_exp1",     "Btn_tit"};

QString randomAction(std::mt19937 &random)
{
    std::uniform_int_distribution<int> kind(0, 99);
    const int roll = kind(random);
    if (roll < 70) {
        std::uniform_int_distribution<std::size_t> pick(0, actingControls.size() - 1);
        return QStringLiteral("click ") + QLatin1String(actingControls[pick(random)]);
    }
    if (roll < 97) {
        // Anywhere on the task page or the buttons beside it.
        std::uniform_int_distribution<int> x(0, 1583);
        std::uniform_int_distribution<int> y(0, 746);
        return QStringLiteral("click %1 %2").arg(x(random)).arg(y(random));
    }
    return roll < 99 ? QStringLiteral("key Tab") : QStringLiteral("key Escape");
}

QString randomScript(unsigned seed)
{
    std::mt19937 random(seed);
    QString script = QStringLiteral("click Btn_exp1\n");
    std::uniform_int_distribution<int> nestedCount(0, 4);
    // Calls up to a little past the longest single handler (two slides and two sweeps).
    std::uniform_int_distribution<int> call(1, 400);
    for (int i = 0; i < plainClicksPerScript; ++i) {
        script += randomAction(random) + QLatin1Char('\n');
        const int nested = nestedCount(random);
        for (int j = 0; j < nested; ++j)
            script += QStringLiteral("at %1 ").arg(call(random)) + randomAction(random) + QLatin1Char('\n');
    }
    return script;
}

using Place = std::pair<int, int>;

Place place(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    return {array.at(0).toInt(), array.at(1).toInt()};
}

class ClickStorm : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(ClickStorm, EndsWithTheBenchConsistentAndTheTraceAgreeing)
{
    const QString script = randomScript(GetParam());
    SCOPED_TRACE(script.toStdString());
    const ScriptRun run = playScript(script);
    const QJsonObject &final = run.final();
    ASSERT_EQ(final.value(QStringLiteral("ev")).toString(), QStringLiteral("final"));

    const int keyClosed = final.value(QStringLiteral("KeyClosed")).toInt();
    const double resistance = final.value(QStringLiteral("Resistance")).toDouble();
    const QString wiring = final.value(QStringLiteral("Img_f")).toString();
    const QString key = final.value(QStringLiteral("Img_vkl1")).toString();

    // Whatever ran nested, the newest action wins: the bench shows the chosen circuit as it is.
    for (const std::string &wrong : benchInconsistencies(final))
        ADD_FAILURE() << wrong;

    // The final line tells what the last of each kind of trace line told.
    std::optional<QJsonObject> lastState, lastWiring, lastKey, lastR1, lastR2;
    std::optional<int> lastA, lastV;
    for (const QJsonObject &line : run.trace) {
        const QString ev = line.value(QStringLiteral("ev")).toString();
        if (ev == QLatin1String("state"))
            lastState = line;
        else if (ev == QLatin1String("picture"))
            (line.value(QStringLiteral("ctl")).toString() == QLatin1String("Img_f") ? lastWiring : lastKey) =
                line;
        else if (ev == QLatin1String("move"))
            (line.value(QStringLiteral("ctl")).toString() == QLatin1String("Img_R1") ? lastR1 : lastR2) =
                line;
        else if (ev == QLatin1String("needle"))
            (line.value(QStringLiteral("meter")).toString() == QLatin1String("A") ? lastA : lastV) =
                line.value(QStringLiteral("angle")).toInt();
    }
    if (lastState) {
        EXPECT_EQ(lastState->value(QStringLiteral("KeyClosed")).toInt(), keyClosed);
        EXPECT_EQ(lastState->value(QStringLiteral("Resistance")).toDouble(), resistance);
    }
    if (lastWiring) {
        EXPECT_EQ(lastWiring->value(QStringLiteral("from")).toString(), wiring);
    }
    if (lastKey) {
        EXPECT_EQ(lastKey->value(QStringLiteral("from")).toString(), key);
    }
    for (const auto &[last, name] : {std::pair{lastR1, "Img_R1"}, std::pair{lastR2, "Img_R2"}}) {
        if (last) {
            const Place moved{last->value(QStringLiteral("left")).toInt(),
                              last->value(QStringLiteral("top")).toInt()};
            EXPECT_EQ(moved, place(final.value(QLatin1String(name))));
        }
    }
    EXPECT_EQ(lastA, final.value(QStringLiteral("needleA")).toInt());
    EXPECT_EQ(lastV, final.value(QStringLiteral("needleV")).toInt());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClickStorm, ::testing::Range(1u, 1u + stormScripts),
                         [](const auto &info) { return "seed_" + std::to_string(info.param); });

// Thousands of clicks nested in the animations of the real window, one at each message round: the
// bench drops those deeper than its bound, and a close in the middle ends every animation at once.
QString nestedStorm(int clicks, const QString &extra = {})
{
    QString script = QStringLiteral("click Btn_exp1\nclick SpeedButton2\n");
    for (int call = 1; call <= clicks; ++call)
        script += QStringLiteral("at %1 click SpeedButton%2\n").arg(call).arg(call % 2 ? 2 : 4);
    return script + extra;
}

constexpr int nestedStormClicks = 5000;

TEST(NestedStorm, ClicksDeeperThanTheBoundAreDroppedAndEveryAnimationEnds)
{
    const ScriptRun run = playScript(nestedStorm(nestedStormClicks));
    const QJsonObject &final = run.final();
    EXPECT_FALSE(final.value(QStringLiteral("closed")).toBool());
    EXPECT_TRUE(run.unsentLines().empty());
    const std::size_t dropped = run.events("dropped").size();
    EXPECT_GT(dropped, 0u);
    EXPECT_LT(dropped, std::size_t(nestedStormClicks));
    // The outermost click is SpeedButton2's, whose slide ends after every nested one.
    EXPECT_EQ(place(final.value(QStringLiteral("Img_R2"))), (Place{112, 397}));
    EXPECT_EQ(final.value(QStringLiteral("needleA")).toInt(), 60);
}

TEST(NestedStorm, EscapeInTheMiddleEndsEveryAnimationWithoutAnotherMessage)
{
    const ScriptRun run = playScript(nestedStorm(nestedStormClicks, QStringLiteral("at 3000 key Escape\n")));
    const QJsonObject &final = run.final();
    EXPECT_TRUE(final.value(QStringLiteral("closed")).toBool());
    // Clicks due after the close never come; every slide still ends at its own final place.
    const std::vector<int> unsent = run.unsentLines();
    ASSERT_FALSE(unsent.empty());
    EXPECT_EQ(unsent.front(), 2 + 3000 + 1);
    EXPECT_EQ(place(final.value(QStringLiteral("Img_R2"))), (Place{112, 397}));
    std::optional<int> lastDropped;
    for (const QJsonObject &line : run.events("dropped"))
        lastDropped = line.value(QStringLiteral("pm")).toInt();
    ASSERT_TRUE(lastDropped);
    EXPECT_LE(*lastDropped, 3000);
}

} // namespace
