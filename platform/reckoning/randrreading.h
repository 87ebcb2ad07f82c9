#pragma once

#include "displaylayout.h"
#include "modechoice.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Everything the display mode asks of RandR about the screen as it stands, read in one go (every
// request sent before any reply is waited for) and reckoned with as values afterwards.
struct RandrReading
{
    struct Mode
    {
        std::uint64_t id = 0;
        QSize size;
        // Vertical refresh in Hz; 0 where the mode carries no timings (some virtual outputs).
        double refreshRate = 0;
    };
    struct Output
    {
        std::uint64_t id = 0;
        // False also where the server gave no answer for it (gone meanwhile).
        bool known = false;
        bool connected = false;
        std::uint64_t crtc = 0;
        std::vector<std::uint64_t> modes;
    };

    // The screen's size in pixels as the server has it now.
    QSize screen;
    std::uint64_t primaryOutput = 0;
    std::vector<Mode> modes;
    // In the server's order; a CRTC it gave no answer for stands as one that is off.
    std::vector<CrtcLayout> crtcs;
    // In the server's order.
    std::vector<Output> outputs;
};

// The monitors' layout as DisplayMode::layout gives it.
DisplayLayout layoutOf(const RandrReading &reading);

// The index in `reading.crtcs` of the CRTC that stands for the primary screen: the primary output's
// where it is connected and shows a mode, otherwise the first output's in the server's order that
// does. Nothing where no output shows anything.
std::optional<std::size_t> primaryCrtcIndex(const RandrReading &reading);

// The size of the CRTC's mode as the screen shows it, compared the same way as the modes on a change.
// The CRTC's own size would also count a scaling transform, which no mode's size does.
QSize shownModeSize(const RandrReading &reading, const CrtcLayout &crtc);

// The part of `shown` (the primary CRTC's) that every CRTC mirroring it from the same corner shows too.
QRect shownByEveryMirror(const DisplayLayout &layout, QRect shown);

// The mode that shows `wanted` on every output of the CRTC, at the refresh rate nearest the one it has
// now; nothing where one of them lacks such a mode or was not read.
std::optional<std::uint64_t> modeFor(const RandrReading &reading, const CrtcLayout &crtc, QSize wanted);

// The primary CRTC's mode and every mirror's switched to `wanted`, as planResolution plans it; the
// layout now beside it. Nothing where the server has no outputs to speak of, so that the screen-wide
// call of RandR 1.0 is tried instead.
struct OutputPlan
{
    DisplayLayout now;
    // Nothing where the primary monitor or one of its mirrors cannot show the size.
    std::optional<DisplayLayout> planned;
};
std::optional<OutputPlan> planOutputMode(const RandrReading &reading, QSize wanted);

} // namespace platform
