// The animations on Wayland, on the real main window shown on Qt's Wayland platform (the compositor, a
// headless Weston, is started by waylandpacing_test.sh), paced by the clock the program takes there, the
// compositor's frames, and by the system clock: the series circuit and the key, clicked in the window, end
// as they do unpaced. How long each position is on screen is read twice from the compositor's side: from
// its reports of each commit (presentation-time, which mutter sends too) and from Weston's own timeline
// (which repaint took each commit of the window, and when that repaint's frame began). On the compositor's
// frames every callback the clock asks for is answered and no position is replaced before a frame has
// shown it, however loaded the machine: the clock waits for the frame that takes each one. How long each
// is held is printed, not asserted: it depends on the machine's load, and the pacing benchmark holds it to
// its goals. Headless Weston's frames are longer than its mode's 60 Hz (it finishes a frame 16 ms after it
// repaints and repaints 7 ms before the next would be due: about 25.3 ms here), so a clock that draws at the
// mode's rate leaves about a third of the positions unshown. Under another compositor (WAYLAND_DISPLAY its
// own, LABWORK_WESTON_TIMELINE an empty file) the figures of the compositor's frames are printed before the
// test stops for want of Weston's timeline.

#include "script.h"
#include "scriptdriver.h"
#include "presentationlog.h"
#include "support/mainwindowfixture.h"

#include "frameclock.h"
#include "screenrefresh.h"
#include "systemservices.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = platform::FrameClock::Clock;

// What the clocks say of themselves (labwork.frameclock) while one is alive: which clock paces, and when
// it gives up on the compositor.
class FrameClockLog
{
public:
    FrameClockLog()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("labwork.frameclock.info=true"));
        current_ = this;
        previous_ = qInstallMessageHandler(&FrameClockLog::collect);
    }
    ~FrameClockLog()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    FrameClockLog(const FrameClockLog &) = delete;
    FrameClockLog &operator=(const FrameClockLog &) = delete;

    bool said(const char *text) const
    {
        return std::any_of(lines_.begin(), lines_.end(), [&](const QString &line) { return line.contains(QLatin1String(text)); });
    }
    std::string all() const { return lines_.join(QLatin1Char('\n')).toStdString(); }

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (!current_)
            return;
        if (context.category && qstrcmp(context.category, "labwork.frameclock") == 0)
            current_->lines_ << message;
        if (current_->previous_)
            current_->previous_(type, context, message);
    }

    static inline FrameClockLog *current_ = nullptr; // the handler Qt calls is a plain function
    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

constexpr const char *followsCompositor = "Wayland: the animations follow the compositor's frames";
constexpr const char *gaveUp = "the compositor's frame callbacks stopped coming";

struct Waits
{
    std::vector<Clock::time_point> starts; // a position was drawn: Qt sends its commit as the wait blocks
    std::vector<Clock::time_point> ends;
    std::vector<PresentationLog::Report> presented; // what the compositor reported of each commit
};

// Passes every call on to the clock that paces, and notes when each wait began and ended.
class NotingClock final : public platform::FrameClock
{
public:
    NotingClock(std::unique_ptr<platform::FrameClock> paced, Waits &waits) : paced_(std::move(paced)), waits_(waits) {}
    Clock::time_point now() override { return paced_->now(); }
    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        waits_.starts.push_back(paced_->now());
        paced_->waitUntil(due, stop);
        waits_.ends.push_back(paced_->now());
    }
    void setFrame(std::chrono::nanoseconds frame) override { paced_->setFrame(frame); }
    std::optional<Clock::time_point> awaitFrameStart() override { return paced_->awaitFrameStart(); }

private:
    std::unique_ptr<platform::FrameClock> paced_;
    Waits &waits_;
};

// What the compositor showed of the window between two moments, from Weston's timeline (weston-debug
// timeline, one JSON object a line, its times the monotonic clock's as the steady clock's here). A
// position is the window's first commit as a wait begins: Qt sends what it painted as the wait's event loop
// blocks. Other commits (a button shown pressed, a page shown before its animation) are no positions.
struct CompositorPace
{
    double frameMs = 0;          // the compositor's frame: the median time between the starts of its frames
    long positions = 0;          // the waits whose position the compositor was sent
    std::vector<double> heldFor; // each position within an animation, in the compositor's frames
    long neverShown = 0;         // positions replaced before any frame took them
    long othersReplaced = 0;     // other commits of the window replaced before any frame took them
};

double msOf(const QJsonValue &time)
{
    const QJsonArray t = time.toArray();
    return t.at(0).toDouble() * 1e3 + t.at(1).toDouble() / 1e6;
}

double msOf(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

struct Spread
{
    double mean, median, least, most;
    long outside; // of 0.5-1.5
};

Spread spreadOf(std::vector<double> steps)
{
    std::sort(steps.begin(), steps.end());
    double sum = 0;
    for (double s : steps)
        sum += s;
    return {sum / double(steps.size()), steps[steps.size() / 2], steps.front(), steps.back(),
            long(std::count_if(steps.begin(), steps.end(), [](double s) { return s < 0.5 || s > 1.5; }))};
}

// The times from each moment to the next, in ms; 100 ms or more is a pause between clicks, left out.
std::vector<double> gapsOf(const std::vector<double> &moments)
{
    std::vector<double> gaps;
    for (std::size_t i = 1; i < moments.size(); ++i)
        if (moments[i] - moments[i - 1] < 100)
            gaps.push_back(moments[i] - moments[i - 1]);
    return gaps;
}

CompositorPace compositorPace(const QString &timelinePath, Clock::time_point from, Clock::time_point to,
                              const Waits &waits)
{
    QFile file(timelinePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << timelinePath.toStdString();
    struct Event
    {
        enum { Commit, Latch, FrameBegan } kind;
        double atMs;
        int surface;
    };
    std::vector<Event> events;
    std::map<int, int> latchesOf;
    while (!file.atEnd()) {
        const QJsonObject event = QJsonDocument::fromJson(file.readLine()).object();
        const QString name = event.value(QStringLiteral("N")).toString();
        if (name.isEmpty())
            continue;
        const double at = msOf(event.value(QStringLiteral("T")));
        if (at < msOf(from) || at > msOf(to))
            continue;
        const int surface = event.value(QStringLiteral("ws")).toInt(-1);
        if (name == QLatin1String("core_commit_damage"))
            events.push_back({Event::Commit, at, surface});
        else if (name == QLatin1String("core_flush_damage"))
            events.push_back({Event::Latch, at, surface}), ++latchesOf[surface];
        else if (name == QLatin1String("core_repaint_finished"))
            events.push_back({Event::FrameBegan, msOf(event.value(QStringLiteral("vblank_monotonic"))), -1});
    }
    CompositorPace pace;
    if (latchesOf.empty())
        return pace;
    // The window's surface is the one the compositor took most often; the shell's own change rarely.
    const int window = std::max_element(latchesOf.begin(), latchesOf.end(),
                                        [](auto &a, auto &b) { return a.second < b.second; })->first;
    std::vector<double> frameStarts;
    for (const Event &e : events)
        if (e.kind == Event::FrameBegan)
            frameStarts.push_back(e.atMs);
    const std::vector<double> frames = gapsOf(frameStarts);
    if (frames.empty())
        return pace;
    pace.frameMs = spreadOf(frames).median;

    std::size_t wait = 0;
    std::size_t positionOf = SIZE_MAX; // the wait whose position was seen last
    std::vector<bool> committed; // since the last frame that took the window: whether each was a position
    bool latched = false;
    double previousShown = -1;
    for (const Event &e : events) {
        if (e.kind == Event::Commit && e.surface == window) {
            while (wait < waits.ends.size() && msOf(waits.ends[wait]) < e.atMs)
                ++wait;
            // Sent as the wait begins; a commit later in the wait is of something painted meanwhile.
            const bool position = wait < waits.ends.size() && msOf(waits.starts[wait]) <= e.atMs &&
                                  e.atMs < msOf(waits.starts[wait]) + 3 && positionOf != wait;
            if (position)
                positionOf = wait;
            committed.push_back(position);
            pace.positions += position;
        } else if (e.kind == Event::Latch && e.surface == window) {
            latched = true;
        } else if (e.kind == Event::FrameBegan && latched && !committed.empty()) {
            latched = false;
            // Each commit but the last one the frame took was replaced before any frame showed it.
            for (std::size_t k = 0; k + 1 < committed.size(); ++k)
                ++(committed[k] ? pace.neverShown : pace.othersReplaced);
            if (committed.back()) {
                // Longer gaps are the pauses between clicks.
                if (previousShown >= 0 && e.atMs - previousShown < 3 * pace.frameMs)
                    pace.heldFor.push_back((e.atMs - previousShown) / pace.frameMs);
                previousShown = e.atMs;
            }
            committed.clear();
        }
    }
    return pace;
}

// The same from the compositor's reports of each commit (presentation-time), which every compositor of
// the schools' sessions sends: a position is the window's last commit before a wait began. The
// compositor's frame is the median time between the frames that showed two positions one after the other.
struct PresentedPace
{
    long positions = 0;
    long replaced = 0; // reported replaced before any frame showed them
    long unanswered = 0;
    double frameMs = 0;
    double refreshMs = 0;        // as the compositor reports its frame
    std::vector<double> heldFor; // in the compositor's frames
};

PresentedPace presentedPace(const Waits &waits)
{
    PresentedPace pace;
    const std::vector<PresentationLog::Report> &reports = waits.presented;
    std::vector<double> shownAt;
    std::size_t next = 0;
    for (std::size_t i = 0; i < waits.starts.size(); ++i) {
        const PresentationLog::Report *position = nullptr;
        for (; next < reports.size() && reports[next].asked <= waits.starts[i]; ++next)
            if (i == 0 || reports[next].asked >= waits.ends[i - 1])
                position = &reports[next];
        if (!position)
            continue; // the step painted nothing
        ++pace.positions;
        if (!position->answered)
            ++pace.unanswered;
        else if (!position->presented)
            ++pace.replaced;
        else
            shownAt.push_back(position->shownAtMs), pace.refreshMs = position->refreshMs;
    }
    const std::vector<double> gaps = gapsOf(shownAt);
    if (gaps.empty())
        return pace;
    pace.frameMs = spreadOf(gaps).median;
    // Longer gaps are the pauses between clicks.
    for (double gap : gaps)
        if (gap < 3 * pace.frameMs)
            pace.heldFor.push_back(gap / pace.frameMs);
    return pace;
}

const char *const work = "click Btn_exp1\nclick SpeedButton3\nclick Img_vkl1\n";

void settle(std::chrono::milliseconds time)
{
    const Clock::time_point until = Clock::now() + time;
    while (Clock::now() < until) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(1ms);
    }
}

class WaylandPacing : public MainWindowFixture
{
protected:
    bool makesWindowBeforeEachTest() const override { return false; }

    using MakeClock = std::unique_ptr<platform::FrameClock> (*)(QWidget &);

    // The trace's final line, after the work ran with `clock` pacing it (none: unpaced); `from` and `to`
    // bound the work.
    QJsonObject play(MakeClock clock, Waits &waits, Clock::time_point &from, Clock::time_point &to,
                     bool minimised = false)
    {
        makeWindow(display);
        form->show();
        QApplication::processEvents();
        if (minimised) {
            // Shown first, so that the clock has a surface to follow; then the compositor stops showing it.
            settle(300ms);
            form->showMinimized();
            settle(300ms);
        }
        std::unique_ptr<platform::ScreenRefresh> refresh;
        if (clock) {
            pump.setFrameInterval(platform::MessagePump::defaultFrameInterval);
            refresh = std::make_unique<platform::ScreenRefresh>(*form, pump);
            std::unique_ptr<platform::FrameClock> paced = clock(*form);
            EXPECT_TRUE(paced) << "no clock";
            if (!paced)
                return {};
            pump.setClock(std::make_unique<NotingClock>(std::move(paced), waits));
        }
        std::optional<PresentationLog> log;
        if (clock)
            log.emplace(*form);
        script::ScriptError error;
        const auto parsed = script::parseScript(QString::fromLatin1(work), &error);
        QBuffer trace;
        trace.open(QIODevice::WriteOnly);
        script::ScriptDriver driver(*form, pump, trace);
        QString why;
        from = Clock::now();
        EXPECT_TRUE(driver.run(*parsed, &why)) << why.toStdString();
        settle(200ms); // the compositor's last frames
        to = Clock::now();
        if (log)
            waits.presented = log->reports();
        const QList<QByteArray> lines = trace.data().trimmed().split('\n');
        QJsonObject final = QJsonDocument::fromJson(lines.back()).object();
        final.remove(QStringLiteral("pm")); // the pump's calls, counted over every run of the fixture's pump
        pump.setFrameInterval(std::chrono::nanoseconds::zero());
        pump.setClock(platform::makeSystemFrameClock());
        refresh.reset();
        form.reset();
        return final;
    }
};

std::unique_ptr<platform::FrameClock> systemClock(QWidget &)
{
    return platform::makeSystemFrameClock();
}

// The clock the program paces by on this platform.
std::unique_ptr<platform::FrameClock> programsClock(QWidget &window)
{
    return platform::SystemServices::forPlatform(QGuiApplication::platformName())->displayClock(window);
}

TEST_F(WaylandPacing, TheNeedlesReachTheirReadingsAndNoPositionIsReplacedBeforeAFrameShowedIt)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    const QString timeline = QString::fromLocal8Bit(qgetenv("LABWORK_WESTON_TIMELINE"));
    ASSERT_FALSE(timeline.isEmpty()) << "LABWORK_WESTON_TIMELINE names no timeline";
    Waits none;
    Clock::time_point from, to;
    const QJsonObject unpaced = play(nullptr, none, from, to);
    ASSERT_FALSE(unpaced.isEmpty());
    const double frameMs = 1000.0 / QGuiApplication::primaryScreen()->refreshRate();
    const struct
    {
        const char *name;
        MakeClock clock;
        bool followsCompositor; // else the screen's mode
    } clocks[] = {
        {"compositor's frames", &programsClock, true},
        {"system clock", &systemClock, false},
    };
    for (const auto &c : clocks) {
        Waits waited;
        const FrameClockLog log;
        const QJsonObject final = play(c.clock, waited, from, to);
        const std::vector<Clock::time_point> &ends = waited.ends;
        EXPECT_EQ(QJsonDocument(final).toJson(QJsonDocument::Compact).toStdString(),
                  QJsonDocument(unpaced).toJson(QJsonDocument::Compact).toStdString())
            << c.name << ": the bench ends as it does unpaced";
        // When each wait ended, in the mode's frames; gaps of several frames are the pauses between clicks.
        std::vector<double> steps;
        for (std::size_t i = 1; i < ends.size(); ++i) {
            const double ms = std::chrono::duration<double, std::milli>(ends[i] - ends[i - 1]).count();
            if (ms < 3 * frameMs)
                steps.push_back(ms / frameMs);
        }
        const Spread waits = steps.empty() ? Spread{0, 0, 0, 0, 0} : spreadOf(steps);
        std::printf("%s: %zu waits, each ended after mean %.4f, median %.3f, least %.3f, most %.3f frames of the "
                    "mode's %.3f ms, %ld outside 0.5-1.5\n",
                    c.name, steps.size(), waits.mean, waits.median, waits.least, waits.most, frameMs, waits.outside);
        const PresentedPace reported = presentedPace(waited);
        const Spread frames = reported.heldFor.empty() ? Spread{0, 0, 0, 0, 0} : spreadOf(reported.heldFor);
        std::printf("%s, as the compositor reported it: of %ld positions, %ld replaced before any frame showed "
                    "them, %ld unanswered; %zu steps, each position on screen for mean %.4f, least %.3f, most %.3f "
                    "of its frames of %.3f ms (%.3f ms, it says), %ld outside 0.5-1.5\n",
                    c.name, reported.positions, reported.replaced, reported.unanswered, reported.heldFor.size(),
                    frames.mean, frames.least, frames.most, reported.frameMs, reported.refreshMs, frames.outside);
        std::fflush(stdout);
        const CompositorPace shown = compositorPace(timeline, from, to, waited);
        const Spread held = shown.heldFor.empty() ? Spread{0, 0, 0, 0, 0} : spreadOf(shown.heldFor);
        std::printf("%s, as the compositor showed it: of %ld positions sent, %ld never shown; %zu steps, each "
                    "position on screen for mean %.4f, median %.3f, least %.3f, most %.3f of its frames of %.3f ms "
                    "(%.3f of the mode's), %ld outside 0.5-1.5; %ld other commits replaced within a frame\n",
                    c.name, shown.positions, shown.neverShown, shown.heldFor.size(), held.mean, held.median,
                    held.least, held.most, shown.frameMs, shown.frameMs / frameMs, held.outside, shown.othersReplaced);
        std::fflush(stdout);
        // Every position of the work is drawn and committed, whatever the clock: the slides' 178 and the
        // sweeps' 80, less the first, which no wait precedes.
        EXPECT_GE(reported.positions, 257) << c.name << ": positions the compositor was told of";
        EXPECT_GT(shown.frameMs, 0) << c.name << ": the compositor's timeline shows none of its frames";
        if (c.followsCompositor) {
            EXPECT_TRUE(log.said(followsCompositor)) << log.all();
            EXPECT_FALSE(log.said(gaveUp)) << c.name << ": " << log.all();
            EXPECT_EQ(reported.unanswered, 0) << c.name;
            // The compositor's own report of each commit decides; the timeline's figures tell positions
            // from other commits by when they came, which a loaded machine blurs.
            EXPECT_EQ(reported.replaced, 0) << c.name;
        }
    }
}

// A minimised window is in no frame of the compositor's, which then answers none of its commits. Qt stops
// painting a window whose frame callbacks do not come once it has waited for one a while; told to wait
// longer, it paints on, and the clock's waits for answers that do not come are what the system clock
// then ends: after a few in vain it paces, and the work ends as it does unpaced.
TEST_F(WaylandPacing, OnAMinimisedWindowTheSystemClockPaces)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    Waits none;
    Clock::time_point from, to;
    const QJsonObject unpaced = play(nullptr, none, from, to);
    ASSERT_FALSE(unpaced.isEmpty());
    const double frameMs = 1000.0 / QGuiApplication::primaryScreen()->refreshRate();
    Waits waited;
    const FrameClockLog log;
    qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "3600000");
    const QJsonObject final = play(&programsClock, waited, from, to, true);
    qunsetenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT");
    const std::vector<Clock::time_point> &ends = waited.ends;
    EXPECT_EQ(QJsonDocument(final).toJson(QJsonDocument::Compact).toStdString(),
              QJsonDocument(unpaced).toJson(QJsonDocument::Compact).toStdString());
    std::vector<double> steps;
    long long waitedInVain = 0;
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const double ms = std::chrono::duration<double, std::milli>(ends[i] - ends[i - 1]).count();
        if (ms < 1.5 * frameMs)
            steps.push_back(ms / frameMs);
        else if (ms < 10 * frameMs)
            ++waitedInVain;
    }
    const Spread waits = steps.empty() ? Spread{0, 0, 0, 0, 0} : spreadOf(steps);
    std::printf("minimised: %zu waits of mean %.4f, median %.3f frames of the mode's %.3f ms, %ld outside 0.5-1.5; "
                "%lld longer\n",
                steps.size(), waits.mean, waits.median, frameMs, waits.outside, waitedInVain);
    EXPECT_GE(ends.size(), 257u) << "waits";
    EXPECT_TRUE(log.said(followsCompositor)) << log.all();
    EXPECT_TRUE(log.said(gaveUp)) << "the compositor's clock never gave up on the minimised window: " << log.all();
}

} // namespace
