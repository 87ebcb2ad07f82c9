/*
 * Reckons when each next position is due from an anchor and a count of frames.
 */
#include "framegrid.h"

#include <algorithm>

namespace platform {

FrameGrid::Clock::time_point FrameGrid::soonestAfter(Clock::time_point drawnAt) const
{
    return drawnAt + std::chrono::duration_cast<std::chrono::nanoseconds>(frame_ * minimumHold);
}

FrameGrid::Clock::time_point FrameGrid::drawn(Clock::time_point at)
{
    return drawn(at, at);
}

FrameGrid::Clock::time_point FrameGrid::drawn(Clock::time_point frameBegan, Clock::time_point at)
{
    ++index_;
    if (!anchor_ || restart_) {
        // Whole frames only: a drawing that ends 2.5 frames after frameBegan anchors the grid 2
        // frames after it.
        const auto framesTaken = at > frameBegan ? (at - frameBegan) / frame_ : 0;
        anchor_ = frameBegan + framesTaken * frame_;
        anchorIndex_ = index_;
        restart_ = false;
    }
    nextDue_ = std::max(onGrid(index_ + 1), soonestAfter(at));
    return nextDue_;
}

void FrameGrid::setFrame(std::chrono::nanoseconds frame)
{
    if (frame == frame_)
        return;
    if (anchor_) {
        // Reckoned with the old frame length, so this has to come before frame_ changes.
        anchor_ = onGrid(index_ + 1);
        anchorIndex_ = index_ + 1;
    }
    frame_ = frame;
}

} // namespace platform
