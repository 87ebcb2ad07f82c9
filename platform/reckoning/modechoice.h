#pragma once

#include <QSize>

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// One of the modes an output offers, as the display settings list it: its size before any turn.
struct OutputMode
{
    std::uint64_t id = 0;
    QSize size;
    // Vertical refresh in Hz; 0 where the mode carries no timings.
    double refreshRate = 0;
};

// The size a mode gives the screen: an output turned a quarter (portrait) shows it with width and
// height swapped. The size read at start and the size a mode is looked for at the end both go
// through this, so that the size saved finds its mode again however the output stands.
QSize shownSize(QSize modeSize, bool quarterTurned);

// The mode that shows exactly `wanted` on an output turned as given; where several do, the one whose
// refresh rate is nearest `currentRate`, and of those the first in `modes`: the server lists its
// preferred modes first. Nothing where none does.
std::optional<std::uint64_t> chooseMode(std::span<const OutputMode> modes, QSize wanted, bool quarterTurned,
                                        double currentRate);

} // namespace platform
