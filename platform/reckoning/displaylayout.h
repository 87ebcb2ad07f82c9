#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// What one CRTC (the part of the display hardware that scans out one picture) shows: its mode, where
// its picture stands on the screen and which outputs (monitors) show it. Mode 0 is a CRTC that is off.
struct CrtcLayout
{
    std::uint64_t crtc = 0;
    std::uint64_t mode = 0;
    QPoint position;
    // As the screen shows it, a quarter turn applied.
    QSize size;
    int rotation = 1;
    std::vector<std::uint64_t> outputs;

    bool active() const { return mode != 0; }
    QRect rect() const { return QRect(position, size); }
    bool operator==(const CrtcLayout &) const = default;
};

// Every monitor of an X screen as it stands: enough to put each back where it was, and to tell whether
// someone else has changed any of them since.
struct DisplayLayout
{
    QSize screen;
    std::uint64_t primaryOutput = 0;
    std::vector<CrtcLayout> crtcs;

    bool operator==(const DisplayLayout &) const = default;

    // One line of text without a newline, read back by fromText (the guardian gets it through a pipe).
    QByteArray toText() const;
    static std::optional<DisplayLayout> fromText(const QByteArray &text);
};

// The layout that shows `wanted` on the CRTC at `primary` and on every CRTC mirroring it (standing at
// the same place), with the monitors right of or below them moved up to their new edge, so that no
// strip of the screen is left that no monitor shows, and the screen the size that holds them all.
// `wantedModes` gives, for each CRTC in the order of `now.crtcs`, the mode that shows `wanted` on all
// of its outputs, or nothing where there is none. Nothing where the primary CRTC or a mirror has no
// such mode: then none switches, so that no monitor is left showing only part of what another does.
std::optional<DisplayLayout> planResolution(const DisplayLayout &now, std::size_t primary, QSize wanted,
                                            const std::vector<std::optional<std::uint64_t>> &wantedModes);

// The screen size that holds every active CRTC of `layout`, at least `minimum`.
QSize screenHolding(const DisplayLayout &layout, QSize minimum);

// Whether the screen is the size its monitors take: a change of resolution cut short between its
// steps leaves a screen larger than every monitor shows (1920 x 1080 with the only monitor at
// 1600 x 900), which no later switch should take for a size someone chose. A layout with no active
// CRTC agrees.
bool screenAgreesWithMonitors(const DisplayLayout &layout);

// Whether `now` is where a change from `from` to `to` may stand, done or cut short after any of its
// steps: every CRTC as one of them has it, the screen the size of either or the size holding both
// (the screen grows before the CRTCs move and shrinks after), the primary output either one's.
bool partWay(const DisplayLayout &now, const DisplayLayout &from, const DisplayLayout &to);

// What a guardian does at the program's end, given every monitor's layout as the program found it,
// as it set it (or meant to, where it ended during the switch) and as it is now, each as
// DisplayMode::layout gives it: the found layout comes back only where the program changed it and
// nobody else did since, however far the switch, or the giving back, had come. A layout that is not
// one of ours (the primary screen's size alone) comes back only over exactly the one set.
bool shouldGiveBackLayout(const QByteArray &found, const QByteArray &set, const QByteArray &now);

} // namespace platform
