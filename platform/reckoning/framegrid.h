#pragma once

#include <chrono>
#include <optional>

namespace platform {

// When the positions of one animation are due: the k-th at the moment the first was drawn plus k
// frames, so that the waits do not add up their overshoots and a late step is made up for. The wait
// after a late position is shortened until the grid is met again, but never below `minimumHold`, so
// that every position is still on screen long enough to be seen and no two fall into one frame.
class FrameGrid
{
public:
    using Clock = std::chrono::steady_clock;

    // The share of a frame that a position stays at least, also while a late step is made up for.
    static constexpr double minimumHold = 0.6;

    explicit FrameGrid(std::chrono::nanoseconds frame) : frame_(frame) {}

    // A position has just been drawn at `at`: returns when the next one is due. The first position
    // starts the grid, and so is held for a whole frame.
    Clock::time_point drawn(Clock::time_point at);
    // The same on a display's clock, whose frame began at `frameBegan` before the position was drawn:
    // the first position starts the grid with the frame in which its drawing ended, since the display
    // shows it from the frame after that one. A drawing that took frames (a loaded machine, a click
    // that repaints the whole bench) then leaves no arrears that the next positions would hurry to
    // make up for.
    Clock::time_point drawn(Clock::time_point frameBegan, Clock::time_point at);
    // The moment the next position is due (the one drawn() returned last).
    Clock::time_point nextDue() const { return nextDue_; }
    // The display's frame changed: the position on screen keeps the moment its successor was
    // promised, the following ones are a frame of the new length apart.
    void setFrame(std::chrono::nanoseconds frame);
    std::chrono::nanoseconds frame() const { return frame_; }
    // Something else drew in between (an animation nested in the wait): the next position is drawn
    // as soon as it can be and the grid starts again from it, as time spent elsewhere is no
    // lateness of this animation.
    void restartAtNextPosition() { restart_ = true; }
    // Positions drawn since the grid started.
    long positions() const { return index_ + 1; }

private:
    Clock::time_point onGrid(long index) const { return *anchor_ + (index - anchorIndex_) * frame_; }
    Clock::time_point soonestAfter(Clock::time_point drawnAt) const;

    std::chrono::nanoseconds frame_;
    std::optional<Clock::time_point> anchor_; // when position anchorIndex_ was due
    long anchorIndex_ = 0;
    long index_ = -1; // the position drawn last
    Clock::time_point nextDue_{};
    bool restart_ = false;
};

} // namespace platform
