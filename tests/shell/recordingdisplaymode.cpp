/*
 * Plays a display from memory: the size queries answer with the current size, which changes only
 * when setResolution names a listed mode.
 */
#include "recordingdisplaymode.h"

#include <algorithm>

namespace shelltest {

RecordingDisplayMode::RecordingDisplayMode(QSize current, std::vector<QSize> modes)
    : current_(current), modes_(std::move(modes))
{
}

QSize RecordingDisplayMode::primaryScreenSize() const
{
    calls_.push_back("primaryScreenSize");
    return current_;
}

QRect RecordingDisplayMode::primaryMonitorGeometry() const
{
    calls_.push_back("primaryMonitorGeometry");
    return QRect(QPoint(0, 0), current_);
}

void RecordingDisplayMode::setResolution(std::uint16_t width, std::uint16_t height)
{
    // The request is recorded before the modes are searched, so a refused one is in the record
    // too.
    calls_.push_back("setResolution " + std::to_string(width) + "x" + std::to_string(height));
    const QSize asked(width, height);
    if (std::find(modes_.begin(), modes_.end(), asked) != modes_.end())
        current_ = asked;
}

QByteArray RecordingDisplayMode::plannedLayout(std::uint16_t width, std::uint16_t height) const
{
    const QSize asked(width, height);
    // Nothing is switched here: at 1920x1080 without an 800x600 mode, asking for 800x600 gives
    // "size 1920 1080".
    const QSize planned = std::find(modes_.begin(), modes_.end(), asked) != modes_.end() ? asked : current_;
    return "size " + QByteArray::number(planned.width()) + ' ' + QByteArray::number(planned.height());
}

} // namespace shelltest
