#pragma once

class QPainter;
class QRect;

namespace platform {

// The keyboard focus as a pupil with low vision sees it: a black band round the inside of the
// focused control, one pixel in from its edge, with a white band inside it, so that it stands out at 3:1 and
// more against the white page outside, against whatever the control shows inside, and against the control's
// own frame when it has no focus. Three pixels thick, it keeps two pixels of full contrast when the window is
// shown scaled down to 0.85 and smoothly filtered.
inline constexpr int focusBandWidth = 3;
inline constexpr int focusHaloWidth = 2;

void paintFocusIndicator(QPainter &painter, const QRect &control);

} // namespace platform
