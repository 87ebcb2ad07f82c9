#include "presentframeclock.h"

#include "frameclocklog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = FrameClock::Clock;

// Frames apart of the two notifications that measure the display's frame (a second at 60 Hz).
constexpr std::uint64_t measuringSpan = 60;
// How far the measured frame may lie from the screen's: the server's own fake frames (a server whose
// driver has no vertical blank counts 60 a second whatever the mode) lie further.
constexpr double frameTolerance = 0.01;
// A measured frame this near the screen's is taken at once. A tick told a few milliseconds late on a
// loaded machine puts a measurement further off, which might even pass for frames that are not the
// screen's: up to `measuringSpans` are then measured, and the nearest decides.
constexpr double frameAgrees = 0.002;
constexpr int measuringSpans = 3;
// A notification this many frames overdue was lost (a window the server no longer shows, a driver
// that stopped counting): after a few the clock falls back to the system's.
constexpr int overdueFrames = 3;
constexpr int lostNotificationsTolerated = 3;
// How much earlier than reckoned a frame may be told to begin: the server's own frames tick on
// millisecond timers that fire up to a millisecond early.
constexpr auto tickSlack = 1500us;
// How far ahead the measured frame reckons frame starts to a fraction of a millisecond.
constexpr std::uint64_t reckonedFrames = 30;
// The ticks the frame starts are reckoned from: the latest so many, of the last so many frames (a frame
// a little longer or shorter than the screen's mode says adds up over more; the server's own frames are
// whole microseconds, up to a microsecond shorter than the mode's, a sixth of a millisecond in 240).
constexpr std::size_t phaseTicks = 32;
constexpr std::uint64_t phaseFrames = 8 * reckonedFrames;
// How long after the reckoned start a position is drawn. The reckoning lies where the middle tick of
// the last few dozen fired: at the frame's start on a driver that tells its vertical blank, up to
// about 900 us before it on the server's own frames. Drawn at least 100 us into its frame either way,
// a position still has three quarters of a 240 Hz frame to be drawn in.
constexpr auto drawingMargin = 1ms;
// How long after the reckoned moment a position waits for the server's answer for its frame.
constexpr auto answerGrace = 500us;
// A late drawing is taken to be shown from the next frame where that begins at least this much later.
constexpr auto nextFrameSlack = 250us;

// The X server's Present extension tells when the window's CRTC begins a frame (PresentNotifyMSC,
// answered by a CompleteNotify with the frame's count and its time): each wait asks for the frame
// nearest its moment and ends when the server says it has begun. No request waits for a reply. Where
// the server's frames are not the screen's, where notifications stop coming or the connection fails,
// the fallback (the system clock) takes over.
class PresentFrameClock final : public FrameClock
{
public:
    PresentFrameClock(std::unique_ptr<PresentLink> link, std::unique_ptr<FrameClock> fallback)
        : link_(std::move(link)), fallback_(std::move(fallback))
    {
        link_->answered = [this](std::uint32_t serial, std::uint64_t ust, std::uint64_t msc) {
            frameBegan(serial, ust, msc);
        };
        link_->failed = [this](const char *why) { fail(why); };
        measure();
    }
    PresentFrameClock(const PresentFrameClock &) = delete;
    PresentFrameClock &operator=(const PresentFrameClock &) = delete;

    Clock::time_point now() override { return link_->now(); }

    void setFrame(std::chrono::nanoseconds frame) override
    {
        fallback_->setFrame(frame);
        if (frame == screenFrame_)
            return;
        screenFrame_ = frame;
        measure();
    }

    std::optional<Clock::time_point> awaitFrameStart() override
    {
        if (!following())
            return std::nullopt;
        // Asked without a frame count: the one the clock would reckon may have come already.
        const std::uint32_t serial = notify(nextFrame);
        const Clock::time_point deadline = link_->now() + (overdueFrames + 1) * period();
        while (!completed(serial) && following()) {
            if (link_->now() >= deadline) {
                lost();
                break;
            }
            link_->readAnswersUntil(deadline);
        }
        const auto began = begun_.find(serial);
        completed_.erase(serial);
        if (began == begun_.end())
            return std::nullopt;
        const std::uint64_t msc = began->second.msc;
        begun_.erase(began);
        returnedMsc_ = std::max(returnedMsc_, msc);
        const Clock::time_point start = timeOf(msc);
        if (link_->now() < start + tickUncertainty_)
            link_->sleepUntil(start + tickUncertainty_);
        return start;
    }

    void waitUntil(Clock::time_point due, const std::function<bool()> &stop) override
    {
        if (!following()) {
            fallback_->waitUntil(due, stop);
            return;
        }
        // A moment less than a frame away is taken for the next frame's start where that is not about to
        // come: a position drawn late in its frame is shown from the next all the same, for the whole of
        // it, where the frame nearest a moment that much later (the pump's least hold after a late
        // drawing) would leave it on screen twice. Drawn as a frame was reckoned to begin, it may have
        // been drawn just before or just after that frame began: the moment decides.
        const Clock::time_point now = link_->now();
        std::uint64_t wanted = nearestMsc(due);
        if (due - now < period()) {
            std::uint64_t next = nearestMsc(now);
            if (timeOf(next) <= now)
                ++next;
            if (timeOf(next) - now >= nextFrameSlack)
                wanted = std::min(wanted, next);
        }
        const std::uint64_t target = std::max(wanted, returnedMsc_ + 1);
        if (timeOf(target) <= link_->now()) {
            // That frame has begun already (the step was late): the next position goes now.
            returnedMsc_ = target;
            return;
        }
        // The position goes as the frame begins by the reckoning of the last few dozen ticks. The server's
        // answer for the frame is waited for first, as on a busy machine the program goes on best as the
        // server has just told it, but no longer than a little after the reckoned moment: the server sends
        // it milliseconds late now and then, even idle, and a position drawn that late in its frame misses
        // it at 240 Hz. An answer that never comes tells that the server no longer counts frames.
        overdue();
        const std::uint32_t serial = notify(target);
        unanswered_[serial] = timeOf(target) + overdueFrames * period();
        const Clock::time_point answerDeadline = timeOf(target) + tickUncertainty_ + answerGrace;
        while (!stop() && unanswered_.count(serial) != 0 && following() && link_->now() < answerDeadline)
            link_->handleMessagesUntil(answerDeadline);
        for (;;) {
            // A tick that comes meanwhile may move the reckoned start: the wait follows it.
            const Clock::time_point moment = timeOf(target) + tickUncertainty_;
            bool moved = false;
            fallback_->waitUntil(moment, [&] {
                moved = false;
                if (stop())
                    return true;
                moved = timeOf(target) + tickUncertainty_ != moment;
                return moved;
            });
            if (!moved)
                break;
        }
        returnedMsc_ = std::max(returnedMsc_, target);
    }

private:
    struct Sample
    {
        Clock::time_point at;
        std::uint64_t msc;
    };

    // The frame starts are reckoned from the latest ticks the server told of: a driver tells the
    // vertical blank's own time, but the server's fake frames tick on millisecond timers that fire up to
    // two milliseconds before the frame, each by a different share, and on a busy server now and then
    // one fires milliseconds late. Each tick reckons the start of the latest one's frame, and the middle
    // one of those starts is taken: the latest, or the second latest, follows a late tick or two for as
    // long as they are remembered, and every position would then be drawn a millisecond later in its
    // frame, too late at 240 Hz to be ready by the next (the pacing benchmark saw that now and then);
    // the earliest would draw before the frame begins, replacing the position before it before any
    // frame showed it. The middle one moves by no more than a few dozen microseconds from tick to tick.
    void follow(const Sample &sample)
    {
        if (!ticks_.empty() && sample.msc < ticks_.back().msc)
            return;
        ticks_.push_back(sample);
        while (ticks_.size() > phaseTicks || ticks_.front().msc + phaseFrames < sample.msc)
            ticks_.pop_front();
        std::vector<Clock::time_point> starts;
        starts.reserve(ticks_.size());
        for (const Sample &tick : ticks_)
            starts.push_back(tick.at + (std::int64_t(sample.msc) - std::int64_t(tick.msc)) * period());
        const auto middle = starts.begin() + std::ptrdiff_t((starts.size() - 1) / 2);
        std::nth_element(starts.begin(), middle, starts.end());
        latest_ = Sample{*middle, sample.msc};
        tickUncertainty_ = drawingMargin;
    }

    // Once the server has told of a frame, and while its frames are the screen's.
    bool following() const { return latest_ && !failed_ && !foreign_; }

    // The measured frame only tells whether the server's frames are the screen's: measured between two
    // ticks that fire early each by its own share, it is a few microseconds off, which adds up over
    // the frames reckoned ahead, while the screen's mode gives a vertical blank's period exactly.
    std::chrono::nanoseconds period() const { return screenFrame_; }

    // The frame count nearest a moment, from the latest frame the server told of.
    std::uint64_t nearestMsc(Clock::time_point t) const
    {
        if (!latest_)
            return 0;
        const double frames = std::chrono::duration<double>(t - latest_->at) / period();
        return std::uint64_t(std::max<std::int64_t>(0, std::int64_t(latest_->msc) + std::llround(frames)));
    }
    Clock::time_point timeOf(std::uint64_t msc) const
    {
        if (!latest_)
            return link_->now();
        return latest_->at + (std::int64_t(msc) - std::int64_t(latest_->msc)) * period();
    }

    // Asks to be told when frame `targetMsc` begins, or the display's next frame (nextFrame).
    static constexpr std::uint64_t nextFrame = UINT64_MAX;
    std::uint32_t notify(std::uint64_t targetMsc)
    {
        const std::uint32_t serial = ++serial_;
        targets_[serial] = targetMsc;
        link_->notify(serial, targetMsc == nextFrame ? std::nullopt : std::optional<std::uint64_t>(targetMsc));
        return serial;
    }

    // The frame is measured anew between the starts of two frames `measuringSpan` apart; until then the
    // screen's own is taken for it. A notification for a frame that has begun already comes at once,
    // with the time it was asked for, which is not when that frame began: such are not measured.
    void measure()
    {
        measured_.reset();
        nearestMeasured_.reset();
        spansMeasured_ = 0;
        foreign_ = false;
        first_.reset();
        measuring_ = notify(nextFrame);
    }

    bool completed(std::uint32_t serial) const { return completed_.count(serial) != 0; }

    // The waits' notifications not answered yet: those overdue by now count as lost.
    void overdue()
    {
        const Clock::time_point now = link_->now();
        for (auto it = unanswered_.begin(); it != unanswered_.end();) {
            if (it->second > now) {
                ++it;
                continue;
            }
            targets_.erase(it->first);
            it = unanswered_.erase(it);
            lost();
        }
    }

    void lost()
    {
        if (++lost_ >= lostNotificationsTolerated)
            fail("the server's notifications stopped coming");
    }

    void fail(const char *why)
    {
        if (!failed_)
            qCInfo(lcFrameClock, "Present: %s; the system clock paces the animations", why);
        failed_ = true;
    }

    void frameBegan(std::uint32_t serial, std::uint64_t ust, std::uint64_t msc)
    {
        // The server's times are the monotonic clock's microseconds, as the steady clock's here, a frame
        // taken to begin at the end of the microsecond told, so that no position is drawn before it; a
        // server that counts otherwise is taken at the moment its answer arrives.
        const Clock::time_point arrived = link_->now();
        Clock::time_point at = Clock::time_point(std::chrono::microseconds(ust) + 1us - 1ns);
        if (at > arrived || arrived - at > 100ms)
            at = arrived;
        const Sample sample{at, msc};
        // A server whose frame count runs ahead of its frames (the X server's own fake frames count a
        // frame from half a frame before it begins) answers a request for a frame about to begin at
        // once: the time then is no frame's start, and the rest of the wait is the system clock's.
        const bool early = latest_ && msc > latest_->msc && msc - latest_->msc <= reckonedFrames &&
                           at < timeOf(msc) - tickSlack;
        const auto target = targets_.find(serial);
        const bool began = target != targets_.end() && (target->second == msc || target->second == nextFrame);
        const bool askedNext = began && target->second == nextFrame;
        if (askedNext && serial != measuring_)
            begun_[serial] = sample;
        if (target != targets_.end())
            targets_.erase(target);
        if (serial != measuring_ && unanswered_.erase(serial) == 0)
            completed_.insert(serial);
        lost_ = 0;
        if (early && began && !askedNext) {
            if (serial == measuring_)
                measuring_ = notify(msc + 1);
            return;
        }
        if (!began) {
            if (!latest_)
                latest_ = sample; // a first guess at the phase, until a frame is seen to begin
            if (serial == measuring_)
                measuring_ = notify(msc + 1);
            return;
        }
        follow(sample);

        if (!first_)
            first_ = sample;
        if (measured_ || foreign_)
            return;
        if (msc < first_->msc + measuringSpan) {
            if (serial == measuring_)
                measuring_ = notify(first_->msc + measuringSpan);
            return;
        }
        const auto offBy = [this](std::chrono::nanoseconds frame) {
            return std::abs(double(frame.count()) / double(screenFrame_.count()) - 1.0);
        };
        const auto span = std::chrono::duration_cast<std::chrono::nanoseconds>((sample.at - first_->at) /
                                                                               double(msc - first_->msc));
        if (!nearestMeasured_ || offBy(span) < offBy(*nearestMeasured_))
            nearestMeasured_ = span;
        if (offBy(*nearestMeasured_) > frameAgrees && ++spansMeasured_ < measuringSpans) {
            first_ = sample;
            if (serial == measuring_)
                measuring_ = notify(msc + measuringSpan);
            return;
        }
        const std::chrono::nanoseconds frame = *nearestMeasured_;
        foreign_ = offBy(frame) > frameTolerance;
        if (foreign_) {
            qCInfo(lcFrameClock, "Present: the server counts frames of %.3f ms, the screen shows frames of %.3f ms; "
                   "the system clock paces the animations", frame.count() / 1e6, screenFrame_.count() / 1e6);
            return;
        }
        measured_ = frame;
        qCInfo(lcFrameClock, "Present: the animations follow the display's frames of %.3f ms", frame.count() / 1e6);
    }

    std::unique_ptr<PresentLink> link_;
    std::unique_ptr<FrameClock> fallback_;

    std::chrono::nanoseconds screenFrame_{16'666'667};
    std::optional<std::chrono::nanoseconds> measured_;
    std::optional<std::chrono::nanoseconds> nearestMeasured_; // of the spans measured so far
    int spansMeasured_ = 0;
    std::optional<Sample> first_;
    std::optional<Sample> latest_;
    std::deque<Sample> ticks_; // the latest of the frames seen to begin, the latest last
    Clock::duration tickUncertainty_{0};
    std::uint32_t serial_ = 0;
    std::uint32_t measuring_ = 0;
    std::set<std::uint32_t> completed_;
    std::map<std::uint32_t, std::uint64_t> targets_; // the frame each notification waits for
    std::map<std::uint32_t, Sample> begun_;          // the next frames awaited, as they began
    std::map<std::uint32_t, Clock::time_point> unanswered_; // the waits' notifications, overdue when
    std::uint64_t returnedMsc_ = 0;
    int lost_ = 0;
    bool failed_ = false;
    bool foreign_ = false;
};

} // namespace

std::unique_ptr<FrameClock> makePresentFrameClock(std::unique_ptr<PresentLink> link, std::unique_ptr<FrameClock> fallback)
{
    return std::make_unique<PresentFrameClock>(std::move(link), std::move(fallback));
}

} // namespace platform
