/*
 * Wraps a display mode and a guardian, forwarding queries to the display. The first setResolution
 * records the size and layout found, starts the guardian, switches, then reports the resulting
 * layout. Later calls use that record to tell a return to the found size from another change.
 */
#include "guardeddisplaymode.h"

#include <cstdio>

namespace platform {

GuardedDisplayMode::GuardedDisplayMode(std::unique_ptr<DisplayMode> display,
                                       std::unique_ptr<DisplayGuardian> guardian)
    : display_(std::move(display)), guardian_(std::move(guardian))
{
}

QSize GuardedDisplayMode::primaryScreenSize() const
{
    return display_->primaryScreenSize();
}

QRect GuardedDisplayMode::primaryMonitorGeometry() const
{
    return display_->primaryMonitorGeometry();
}

void GuardedDisplayMode::setResolution(std::uint16_t width, std::uint16_t height)
{
    if (!first_) {
        // Another size goes straight to the display; the found size restores the full saved
        // layout, but only after a switch that changed something.
        if (QSize(width, height) != found_)
            display_->setResolution(width, height);
        else if (switched_)
            display_->restoreLayout(savedLayout_);
        return;
    }
    first_ = false;
    found_ = display_->primaryScreenSize();
    if (const std::optional<QString> problem = display_->layoutProblem()) {
        std::fprintf(stderr, "labwork: %s\n", qPrintable(*problem));
        return;
    }
    const QByteArray found = display_->layout();
    const QByteArray planned = display_->plannedLayout(width, height);
    // Returning here leaves switched_ false, so a later request for the found size does nothing.
    if (planned == found)
        return;
    guardian_->guard(found_, QSize(width, height), found, planned);
    display_->setResolution(width, height);
    // Read back rather than taken from planned, because the display may have refused the switch or
    // ended up otherwise.
    const QByteArray set = display_->layout();
    guardian_->switched(set);
    switched_ = set != found;
    savedLayout_ = found;
}

QByteArray GuardedDisplayMode::layout() const
{
    return display_->layout();
}

void GuardedDisplayMode::restoreLayout(const QByteArray &layout)
{
    display_->restoreLayout(layout);
}

QByteArray GuardedDisplayMode::plannedLayout(std::uint16_t width, std::uint16_t height) const
{
    return display_->plannedLayout(width, height);
}

std::optional<QString> GuardedDisplayMode::layoutProblem() const
{
    return display_->layoutProblem();
}

} // namespace platform
