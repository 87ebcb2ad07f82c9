/*
 * Picks, among the modes that show a wanted size, the one nearest a given refresh rate.
 */
#include "modechoice.h"

#include <cmath>
#include <limits>

namespace platform {

QSize shownSize(QSize modeSize, bool quarterTurned)
{
    return quarterTurned ? modeSize.transposed() : modeSize;
}

std::optional<std::uint64_t> chooseMode(std::span<const OutputMode> modes, QSize wanted, bool quarterTurned,
                                        double currentRate)
{
    std::optional<std::uint64_t> chosen;
    double chosenDistance = std::numeric_limits<double>::infinity();
    for (const OutputMode &mode : modes) {
        if (shownSize(mode.size, quarterTurned) != wanted)
            continue;
        const double distance = std::abs(mode.refreshRate - currentRate);
        // Strictly nearer is required, so the earlier mode wins a tie: at 60 Hz, 50 listed before
        // 70 is kept.
        if (!chosen || distance < chosenDistance) {
            chosen = mode.id;
            chosenDistance = distance;
        }
    }
    return chosen;
}

} // namespace platform
