#include "messagepump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

namespace platform {

MessagePump::MessagePump(QObject *parent) : MessagePump(makeSystemFrameClock(), parent) {}

MessagePump::MessagePump(std::unique_ptr<FrameClock> clock, QObject *parent)
    : QObject(parent), clock_(std::move(clock))
{
    clock_->setFrame(frameInterval_);
}

void MessagePump::setClock(std::unique_ptr<FrameClock> clock)
{
    clock_ = std::move(clock);
    if (frameInterval_ > std::chrono::nanoseconds::zero())
        clock_->setFrame(frameInterval_);
}

MessagePump::~MessagePump() = default;

void MessagePump::Run()
{
    // Not QCoreApplication::exec(): quitting that would also end every nested event loop at once,
    // cutting short the animation that is running. Here the flag is only looked at when the
    // outermost dispatch returns, that is when the handler that asked to close has finished.
    while (!terminated_) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        handlersReturned();
    }
}

void MessagePump::Terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    stopDispatching();
}

void MessagePump::stopDispatching()
{
    // Wakes the loop that waits and asks the dispatch under way to return. Qt 5's Windows dispatcher
    // goes on dispatching while messages keep coming, and a dispatch started inside an animation's
    // step clears the request: a close taken mid-animation is therefore asked again once each nested
    // dispatch has returned, or Run would not see it.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->interrupt();
}

void MessagePump::setFrameInterval(std::chrono::nanoseconds interval)
{
    if (interval == frameInterval_)
        return;
    frameInterval_ = interval;
    if (interval <= std::chrono::nanoseconds::zero()) {
        grids_.clear();
        return;
    }
    clock_->setFrame(interval);
    for (std::optional<FrameGrid> &grid : grids_)
        if (grid)
            grid->setFrame(interval);
}

void MessagePump::ProcessMessages()
{
    ++calls_;
    if (terminated_)
        return;
    if (hook_)
        hook_(calls_);
    const std::size_t level = depth_;
    struct Depth
    {
        std::size_t &depth;
        ~Depth() { --depth; }
    } depth{++depth_};

    // An animation's first position is drawn as a frame of the display begins, as its later ones are;
    // its grid then starts with that frame, or with a later one where its drawing outlasted it.
    std::optional<Clock::time_point> frameBegan;
    if (frameInterval_ > std::chrono::nanoseconds::zero() && !gridAt(level))
        frameBegan = clock_->awaitFrameStart();
    // The window repaints here what the handler changed: the position is on screen when this returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const bool nestedDrew = dropNestedGrids(level);
    if (terminated_)
        stopDispatching();
    if (terminated_ || frameInterval_ <= std::chrono::nanoseconds::zero())
        return;
    if (grids_.size() <= level)
        grids_.resize(level + 1);
    std::optional<FrameGrid> &grid = grids_[level];
    if (!grid)
        grid.emplace(frameInterval_);
    else if (nestedDrew)
        grid->restartAtNextPosition();
    if (frameBegan && !nestedDrew)
        grid->drawn(*frameBegan, clock_->now());
    else
        grid->drawn(clock_->now());
    waitForNextPosition(level);
}

bool MessagePump::dropNestedGrids(std::size_t level)
{
    // Calls deeper than this one have all returned, and so have the handlers that made them.
    if (grids_.size() <= level + 1)
        return false;
    grids_.resize(level + 1);
    return true;
}

FrameGrid *MessagePump::gridAt(std::size_t level)
{
    return level < grids_.size() && grids_[level] ? &*grids_[level] : nullptr;
}

void MessagePump::waitForNextPosition(std::size_t level)
{
    // The grid is looked up anew each time: nested handlers add grids of their own meanwhile, and the
    // frame may change.
    bool nestedDrew = false;
    const auto paced = [this, level] { return !terminated_ && gridAt(level); };
    while (paced()) {
        const Clock::time_point until = gridAt(level)->nextDue();
        bool stopped = false;
        clock_->waitUntil(until, [&] {
            nestedDrew = nestedDrew || dropNestedGrids(level);
            stopped = !paced() || nestedDrew || gridAt(level)->nextDue() != until;
            return stopped;
        });
        if (!paced())
            return;
        if (nestedDrew) {
            // What the nested animation drew has had its frames; this one goes on at once.
            gridAt(level)->restartAtNextPosition();
            return;
        }
        // A wait that was not stopped ended when the clock says the position is due: a display's clock
        // ends it as the frame nearest the moment begins, which may be a little before the moment, and
        // waiting again would hold the position on screen for a second frame.
        if (!stopped)
            return;
    }
}

} // namespace platform
