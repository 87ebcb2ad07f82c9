// The animations on Wayland, on the real main window shown on Qt's Wayland platform (the compositor is
// started by waylandpacing_test.sh), paced as the program paces them there, on the system clock: the
// series circuit and the key, clicked in the window, end as they do unpaced, and each step of an
// animation comes a frame after the one before it. (The compositor's frame callbacks, through Qt's
// update requests, come half a frame or more after the moment asked for: a step then takes 1.5 frames.)

#include "script.h"
#include "scriptdriver.h"
#include "support/mainwindowfixture.h"

#include "frameclock.h"
#include "screenrefresh.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Clock = platform::FrameClock::Clock;

// Passes every call on to the clock that paces, and notes when each wait ended: a position was drawn.
class NotingClock final : public platform::FrameClock
{
public:
    NotingClock(std::unique_ptr<platform::FrameClock> paced, std::vector<Clock::time_point> &ends)
        : paced_(std::move(paced)), ends_(ends) {}
    Clock::time_point now() override { return paced_->now(); }
    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        paced_->waitUntil(due, stop);
        ends_.push_back(paced_->now());
    }
    void setFrame(std::chrono::nanoseconds frame) override { paced_->setFrame(frame); }
    std::optional<Clock::time_point> awaitFrameStart() override { return paced_->awaitFrameStart(); }

private:
    std::unique_ptr<platform::FrameClock> paced_;
    std::vector<Clock::time_point> &ends_;
};

const char *const work = "click Btn_exp1\nclick SpeedButton3\nclick Img_vkl1\n";

class WaylandPacing : public MainWindowFixture
{
protected:
    bool makesWindowBeforeEachTest() const override { return false; }

    // The trace's final line, after the work ran with `clock` pacing it (none: unpaced).
    QJsonObject play(std::unique_ptr<platform::FrameClock> (*clock)(QWidget &), std::vector<Clock::time_point> &ends)
    {
        makeWindow(display);
        form->show();
        QApplication::processEvents();
        std::unique_ptr<platform::ScreenRefresh> refresh;
        if (clock) {
            pump.setFrameInterval(platform::MessagePump::defaultFrameInterval);
            refresh = std::make_unique<platform::ScreenRefresh>(*form, pump);
            std::unique_ptr<platform::FrameClock> paced = clock(*form);
            EXPECT_TRUE(paced) << "no clock";
            if (!paced)
                return {};
            pump.setClock(std::make_unique<NotingClock>(std::move(paced), ends));
        }
        script::ScriptError error;
        const auto parsed = script::parseScript(QString::fromLatin1(work), &error);
        QBuffer trace;
        trace.open(QIODevice::WriteOnly);
        script::ScriptDriver driver(*form, pump, trace);
        QString why;
        EXPECT_TRUE(driver.run(*parsed, &why)) << why.toStdString();
        const QList<QByteArray> lines = trace.data().trimmed().split('\n');
        QJsonObject final = QJsonDocument::fromJson(lines.back()).object();
        final.remove(QStringLiteral("pm")); // the pump's calls, counted over every run of the fixture's pump
        pump.setFrameInterval(std::chrono::nanoseconds::zero());
        refresh.reset();
        form.reset();
        return final;
    }
};

std::unique_ptr<platform::FrameClock> systemClock(QWidget &)
{
    return platform::makeSystemFrameClock();
}

TEST_F(WaylandPacing, TheNeedlesReachTheirReadingsAndEachStepTakesAFrame)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    std::vector<Clock::time_point> none;
    const QJsonObject unpaced = play(nullptr, none);
    ASSERT_FALSE(unpaced.isEmpty());
    const double frameMs = 1000.0 / QGuiApplication::primaryScreen()->refreshRate();
    {
        const char *const name = "system clock";
        std::vector<Clock::time_point> ends;
        const QJsonObject final = play(&systemClock, ends);
        EXPECT_EQ(QJsonDocument(final).toJson(QJsonDocument::Compact).toStdString(),
                  QJsonDocument(unpaced).toJson(QJsonDocument::Compact).toStdString())
            << name << ": the bench ends as it does unpaced";
        // The steps within each animation: gaps of several frames are the pauses between clicks.
        std::vector<double> steps;
        for (std::size_t i = 1; i < ends.size(); ++i) {
            const double ms = std::chrono::duration<double, std::milli>(ends[i] - ends[i - 1]).count();
            if (ms < 3 * frameMs)
                steps.push_back(ms / frameMs);
        }
        ASSERT_GT(steps.size(), 200u) << name;
        double sum = 0;
        for (double s : steps)
            sum += s;
        std::vector<double> sorted = steps;
        std::sort(sorted.begin(), sorted.end());
        const double mean = sum / double(steps.size());
        const long outside = std::count_if(steps.begin(), steps.end(), [](double s) { return s < 0.5 || s > 1.5; });
        std::printf("%s: %zu steps of a %.3f ms frame, mean %.4f, median %.3f, least %.3f, most %.3f, %ld outside 0.5-1.5\n",
                    name, steps.size(), frameMs, mean, sorted[sorted.size() / 2], sorted.front(), sorted.back(), outside);
        EXPECT_NEAR(mean, 1.0, 0.02) << name;
        EXPECT_LE(outside * 200, long(steps.size())) << name;
    }
}

} // namespace
