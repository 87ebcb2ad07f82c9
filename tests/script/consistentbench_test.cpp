#include "benchconsistency.h"
#include "support/namedrows.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <random>

// Whatever arrives nested in the animations, the bench ends as a pupil can trust it: the key open
// means both needles at rest, the key closed the readings of the chosen circuit, and the resistors lie
// where that circuit puts them. Played by labwork-script itself, one process per script.
namespace {

using namedrows::PrintTo;

struct Played
{
    std::string script;
    int status = -1;
    std::vector<QJsonObject> trace;
    std::string err;

    const QJsonObject * final() const
    {
        if (trace.empty() || trace.back().value(QStringLiteral("ev")).toString() != QLatin1String("final"))
            return nullptr;
        return &trace.back();
    }
};

// Wine's CreateProcess fails now and then, about once in a thousand starts, with ERROR_INTERNAL_ERROR
// ("Process failed to start: Internal error."), before anything of labwork-script has run; a start that
// fails so is made again, a few times at most. Whatever the program then does is held to every check.
std::unique_ptr<QProcess> startScriptProcess()
{
    constexpr int starts = 3;
    std::unique_ptr<QProcess> process;
    for (int attempt = 0; attempt < starts; ++attempt) {
        process = std::make_unique<QProcess>();
        process->start(QStringLiteral(LABWORK_SCRIPT_PATH), QStringList{});
        if (process->waitForStarted() || process->error() != QProcess::FailedToStart)
            break;
    }
    return process;
}

// Plays every script through its own labwork-script, a few at a time, and gives the results in order.
std::vector<Played> playAll(const std::vector<std::string> &scripts)
{
    constexpr std::size_t atOnce = 4;
    std::vector<Played> played(scripts.size());
    std::deque<std::pair<std::size_t, std::unique_ptr<QProcess>>> running;
    const auto finishOldest = [&] {
        auto [index, process] = std::move(running.front());
        running.pop_front();
        Played &result = played[index];
        if (!process->waitForFinished(120000) || process->exitStatus() != QProcess::NormalExit) {
            result.err = "labwork-script did not end normally: " + process->errorString().toStdString();
            process->kill();
            process->waitForFinished();
            return;
        }
        result.status = process->exitCode();
        result.err = process->readAllStandardError().toStdString();
        for (const QByteArray &line : process->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                result.trace.push_back(QJsonDocument::fromJson(line).object());
    };
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        if (running.size() == atOnce)
            finishOldest();
        played[i].script = scripts[i];
        auto process = startScriptProcess();
        if (!process->waitForStarted()) {
            played[i].err = "labwork-script did not start: " + process->errorString().toStdString();
            continue;
        }
        process->write(QByteArray::fromStdString(scripts[i]));
        process->closeWriteChannel();
        running.emplace_back(i, std::move(process));
    }
    while (!running.empty())
        finishOldest();
    return played;
}

void expectConsistent(const Played &run, const std::string &name)
{
    ASSERT_EQ(run.status, 0) << name << ": " << run.err << "\n" << run.script;
    const QJsonObject *final = run.final();
    ASSERT_TRUE(final) << name << ": no final line\n" << run.script;
    for (const std::string &wrong : benchInconsistencies(*final))
        ADD_FAILURE() << name << ": " << wrong << "\n" << run.script;
}

// The two ways the bench used to lie, and their neighbours: the final bench of each, exactly.
struct Finding
{
    const char *name;
    const char *script;
    int keyClosed;
    double resistance;
    int pm; // the message rounds of every animation, overtaken ones included
};

const Finding findings[] = {
    // The key clicked again 0.6 s into its closing.
    {"key_clicked_twice", "click Btn_exp1\nclick SpeedButton1\nclick Img_vkl1\nat 20 click Img_vkl1\n", 0,
     4.0, 71 + 61 + 46},
    {"key_clicked_three_times",
     "click Btn_exp1\nclick SpeedButton1\nclick Img_vkl1\nat 20 click Img_vkl1\n"
     "at 30 click Img_vkl1\n",
     1, 4.0, 71 + 2 * (61 + 46)},
    {"key_clicked_twice_in_the_parallel_ammeter_sweep",
     "click Btn_exp1\nclick SpeedButton4\nclick Img_vkl1\nat 50 click Img_vkl1\n", 0, 2.4, 86 + 82 + 31 + 76},
    // A circuit pressed while another circuit's resistor slides.
    {"r1_during_the_series_slide_of_r1", "click Btn_exp1\nclick SpeedButton3\nat 30 click SpeedButton1\n", 0,
     4.0, 71 + 71 + 107},
    {"series_during_the_parallel_slide_of_r1",
     "click Btn_exp1\nclick SpeedButton4\nat 30 click SpeedButton3\n", 0, 10.0, 86 + 71 + 107},
    {"parallel_during_the_series_slide_of_r2",
     "click Btn_exp1\nclick SpeedButton3\nat 100 click SpeedButton4\n", 0, 2.4, 71 + 107 + 86 + 82},
    {"r2_during_the_slide_of_r1_with_the_key_closed",
     "click Btn_exp1\nclick SpeedButton1\nclick Img_vkl1\nclick SpeedButton1\nat 30 click SpeedButton2\n", 0,
     6.0, 71 + (61 + 46) + 71 + 107},
    // A key closed during a slide sweeps with that slide's circuit, and the slide still ends in place.
    {"key_closed_during_the_series_slide", "click Btn_exp1\nclick SpeedButton3\nat 100 click Img_vkl1\n", 1,
     10.0, 71 + 107 + 61 + 19},
};

class Findings : public ::testing::TestWithParam<Finding>
{
};

TEST_P(Findings, EndWithTheBenchAsTheNewestActionLeftIt)
{
    const Finding &row = GetParam();
    const std::vector<Played> played = playAll({row.script});
    const Played &run = played.front();
    expectConsistent(run, row.name);
    const QJsonObject *final = run.final();
    ASSERT_TRUE(final);
    EXPECT_EQ(final->value(QStringLiteral("KeyClosed")).toInt(), row.keyClosed);
    EXPECT_EQ(final->value(QStringLiteral("Resistance")).toDouble(), row.resistance);
    EXPECT_EQ(final->value(QStringLiteral("pm")).toInt(), row.pm);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Findings, ::testing::ValuesIn(findings),
                         [](const auto &info) { return std::string(info.param.name); });

// Random scripts of clicks on the bench, each plain click followed by clicks nested at random rounds
// of the animations it starts; the same seeds every run, so a failure can be played again.
// Fewer where each labwork-script starts under Wine, at about four times the cost: the rules are the
// same code there, and the run shows that the Windows program plays them alike.
constexpr unsigned randomScripts = LABWORK_RANDOM_SCRIPTS;
constexpr int plainClicksPerScript = 6;

// The key three times, as a pupil clicks it most; the task button rarely, as it wipes the bench.
constexpr std::array<const char *, 9> benchClicks{"SpeedButton1", "SpeedButton2", "SpeedButton3",
                                                  "SpeedButton4", "Img_vkl1",     "Img_vkl1",
                                                  "Img_vkl1",     "SpeedButton3", "Btn_exp1"};

std::string randomScript(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, benchClicks.size() - 1);
    std::uniform_int_distribution<int> nestedCount(0, 3);
    // Rounds within the longest plain click's own animations (two slides, or a slide and two sweeps),
    // where most nested clicks land inside one of them.
    std::uniform_int_distribution<int> round(1, 260);
    std::string script = "click Btn_exp1\n";
    for (int i = 0; i < plainClicksPerScript; ++i) {
        script += std::string("click ") + benchClicks[pick(random)] + "\n";
        std::vector<int> rounds(std::size_t(nestedCount(random)));
        for (int &r : rounds)
            r = round(random);
        std::sort(rounds.begin(), rounds.end());
        for (int r : rounds)
            script += "at " + std::to_string(r) + " click " + benchClicks[pick(random)] + "\n";
    }
    return script;
}

TEST(RandomNestedScripts, EveryOneEndsWithTheBenchConsistent)
{
    std::vector<std::string> scripts;
    for (unsigned seed = 1; seed <= randomScripts; ++seed)
        scripts.push_back(randomScript(seed));
    const std::vector<Played> played = playAll(scripts);
    ASSERT_EQ(played.size(), scripts.size());
    // The scripts reach what they are for: clicks nested in animations, ending with either key state.
    int nestedSent = 0;
    std::array<int, 2> keyStates{};
    for (unsigned seed = 1; seed <= randomScripts; ++seed) {
        const Played &run = played[seed - 1];
        expectConsistent(run, "seed " + std::to_string(seed));
        const QJsonObject *final = run.final();
        if (!final)
            continue;
        ++keyStates[final->value(QStringLiteral("KeyClosed")).toInt() == 1];
        int nested = 0;
        for (std::size_t at = run.script.find("\nat "); at != std::string::npos;
             at = run.script.find("\nat ", at + 1))
            ++nested;
        int unsent = 0;
        for (const QJsonObject &line : run.trace)
            unsent += line.value(QStringLiteral("ev")).toString() == QLatin1String("unsent");
        nestedSent += nested - unsent;
    }
    EXPECT_GT(nestedSent, 0);
    EXPECT_GT(keyStates[0], 0);
    EXPECT_GT(keyStates[1], 0);
}

} // namespace
