/*
 * Answers questions about one finished reading of the screen, without asking the server again.
 * planOutputMode ties the steps together: it finds the primary CRTC, has modeFor look for a mode
 * on each active CRTC, and hands the results to planResolution. Ids are looked up by linear
 * search, and one that is not in the reading gives a null pointer, which the callers test for.
 */
#include "randrreading.h"

#include <algorithm>

namespace platform {

namespace {

// RandR's rotations a quarter turn from upright (90 and 270 degrees).
constexpr int quarterTurns = 2 | 8;

bool quarterTurned(int rotation)
{
    return (rotation & quarterTurns) != 0;
}

const RandrReading::Mode *findMode(const RandrReading &reading, std::uint64_t id)
{
    const auto found = std::find_if(reading.modes.begin(), reading.modes.end(),
                                    [id](const RandrReading::Mode &mode) { return mode.id == id; });
    return found == reading.modes.end() ? nullptr : &*found;
}

const RandrReading::Output *findOutput(const RandrReading &reading, std::uint64_t id)
{
    const auto found = std::find_if(reading.outputs.begin(), reading.outputs.end(),
                                    [id](const RandrReading::Output &output) { return output.id == id; });
    return found == reading.outputs.end() ? nullptr : &*found;
}

// The index of the CRTC the output shows, where it is connected and the CRTC shows a mode.
std::optional<std::size_t> shownCrtc(const RandrReading &reading, const RandrReading::Output *output)
{
    if (!output || !output->known || !output->connected || output->crtc == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < reading.crtcs.size(); ++i) {
        // The first CRTC with the id decides: if it is off, the output counts as showing nothing.
        if (reading.crtcs[i].crtc == output->crtc)
            return reading.crtcs[i].active() ? std::optional<std::size_t>(i) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

DisplayLayout layoutOf(const RandrReading &reading)
{
    return DisplayLayout{reading.screen, reading.primaryOutput, reading.crtcs};
}

std::optional<std::size_t> primaryCrtcIndex(const RandrReading &reading)
{
    // A primary output that is unset, disconnected or dark does not end the search; the loop below
    // then takes the first output that shows something.
    if (reading.primaryOutput != 0) {
        if (const std::optional<std::size_t> found =
                shownCrtc(reading, findOutput(reading, reading.primaryOutput)))
            return found;
    }
    for (const RandrReading::Output &output : reading.outputs) {
        if (const std::optional<std::size_t> found = shownCrtc(reading, &output))
            return found;
    }
    return std::nullopt;
}

QSize shownModeSize(const RandrReading &reading, const CrtcLayout &crtc)
{
    if (const RandrReading::Mode *mode = findMode(reading, crtc.mode))
        return shownSize(mode->size, quarterTurned(crtc.rotation));
    return crtc.size;
}

QRect shownByEveryMirror(const DisplayLayout &layout, QRect shown)
{
    for (const CrtcLayout &crtc : layout.crtcs) {
        // Intersecting rectangles that share a corner keeps that corner, so the test still finds
        // later mirrors after shown has shrunk: 1920 x 1080 with a 1280 x 1024 mirror leaves 1280
        // x 1024.
        if (crtc.active() && crtc.position == shown.topLeft())
            shown = shown.intersected(crtc.rect());
    }
    return shown;
}

std::optional<std::uint64_t> modeFor(const RandrReading &reading, const CrtcLayout &crtc, QSize wanted)
{
    const RandrReading::Mode *current = findMode(reading, crtc.mode);
    std::vector<OutputMode> offered;
    for (std::size_t o = 0; o < crtc.outputs.size(); ++o) {
        const RandrReading::Output *output = findOutput(reading, crtc.outputs[o]);
        // An unread output might lack the mode, so no choice is made for the CRTC at all.
        if (!output || !output->known)
            return std::nullopt;
        std::vector<OutputMode> modes;
        for (const std::uint64_t id : output->modes) {
            const RandrReading::Mode *mode = findMode(reading, id);
            if (!mode)
                continue;
            // Narrows the list output by output, by id and not by size, as one CRTC has a single
            // mode for all its outputs: modes 1, 2, 3 and then 2, 3, 5 leave 2 and 3.
            const bool sharedSoFar =
                o == 0 || std::any_of(offered.begin(), offered.end(),
                                      [mode](const OutputMode &shared) { return shared.id == mode->id; });
            if (sharedSoFar)
                modes.push_back({mode->id, mode->size, mode->refreshRate});
        }
        offered = std::move(modes);
    }
    // Where the current mode is not in the reading the rate counts as 0, so the lowest rate of the
    // fitting modes wins. An empty list gives nothing.
    return chooseMode(offered, wanted, quarterTurned(crtc.rotation), current ? current->refreshRate : 0);
}

std::optional<OutputPlan> planOutputMode(const RandrReading &reading, QSize wanted)
{
    if (reading.outputs.empty() || reading.crtcs.empty())
        return std::nullopt;
    const std::optional<std::size_t> primary = primaryCrtcIndex(reading);
    if (!primary)
        return std::nullopt;
    OutputPlan plan{layoutOf(reading), std::nullopt};
    std::vector<std::optional<std::uint64_t>> wantedModes;
    // A CRTC that is off still gets an entry, since planResolution matches modes to CRTCs by index
    // and refuses lists of different lengths.
    for (const CrtcLayout &crtc : plan.now.crtcs)
        wantedModes.push_back(crtc.active() ? modeFor(reading, crtc, wanted) : std::nullopt);
    plan.planned = planResolution(plan.now, *primary, wanted, wantedModes);
    return plan;
}

} // namespace platform
