#pragma once

#include <QMargins>
#include <QString>

#include <memory>
#include <optional>

class QWindow;

namespace platform {

// The margins that the window manager's frame will put around a top-level window, asked before the
// window is first shown, so that it can be shown once at its final place and size instead of being
// moved and shrunk when the frame turns up.
class FrameExtents
{
public:
    virtual ~FrameExtents() = default;

    // The frame's left, top, right and bottom widths for `window`, which exists but is not yet shown;
    // nothing where the window manager does not tell them beforehand (or there is none).
    virtual std::optional<QMargins> beforeFirstShow(QWindow &window) = 0;

    // The part of the frame margins Qt reports for the shown, framed `window` that shows nothing: the
    // shadow that a compositor draws around the frame inside the frame's own window. The window's
    // outer size counts the frame a pupil sees, not its shadow.
    virtual QMargins shadow(QWindow &window) = 0;

    // The part of that shadow, in device pixels, that the window manager keeps on the monitor with the
    // frame, known before the window is shown: a frame it will not put where its shadow runs past the
    // monitor's edge, so the window is fitted inside the monitor less the shadow.
    virtual QMargins shadowKeptOnMonitor() { return QMargins(); }
};

// Knows nothing beforehand: the window is fitted to its frame once the frame is there.
class UnknownFrameExtents : public FrameExtents
{
public:
    std::optional<QMargins> beforeFirstShow(QWindow &) override { return std::nullopt; }
    QMargins shadow(QWindow &) override { return QMargins(); }
};

} // namespace platform
