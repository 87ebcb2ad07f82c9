#include "scriptrun.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <set>

// Many random scripts of clicks, each arriving at a random point of whatever animation runs; the
// same seeds every run, so a failure can be played again. After the last handler has returned the
// bench must be in a state its rules can reach, and the trace must agree with it.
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

TEST_P(ClickStorm, EndsInAStateTheRulesCanReach)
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

    // A closed key always shows the closed picture; an open one may show either after a reset.
    ASSERT_TRUE(keyClosed == 0 || keyClosed == 1);
    if (keyClosed == 1) {
        EXPECT_EQ(key, QStringLiteral("Img_k1"));
    }
    // The wiring is the one of the circuit whose resistance is set, unless a reset set it to 0.
    const std::map<double, QString> wiringOf{{4.0, QStringLiteral("Img_f1")},
                                             {6.0, QStringLiteral("Img_f1")},
                                             {10.0, QStringLiteral("Img_f2")},
                                             {2.4, QStringLiteral("Img_p")}};
    if (resistance != 0.0) {
        ASSERT_EQ(wiringOf.count(resistance), 1u) << resistance;
        EXPECT_EQ(wiring, wiringOf.at(resistance));
    }
    // Every slide has ended, so each resistor lies in its tray or at one of its final places.
    const std::set<Place> r1Places{{112, 540}, {112, 397}, {112, 366}};
    const std::set<Place> r2Places{{112, 612}, {360, 612}, {112, 397}, {360, 397}, {112, 442}, {360, 442}};
    EXPECT_EQ(r1Places.count(place(final.value(QStringLiteral("Img_R1")))), 1u);
    EXPECT_EQ(r2Places.count(place(final.value(QStringLiteral("Img_R2")))), 1u);
    for (const char *needle : {"needleA", "needleV"}) {
        const int angle = final.value(QLatin1String(needle)).toInt();
        EXPECT_GE(angle, -60);
        EXPECT_LE(angle, 60);
    }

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

INSTANTIATE_TEST_SUITE_P(Seeds, ClickStorm, ::testing::Range(1u, 1u + stormScripts));

} // namespace
