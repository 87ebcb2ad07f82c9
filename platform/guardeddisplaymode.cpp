/*
 * Passes each call on to the wrapped DisplayMode and measures the primary screen around the first
 * change of resolution, so the guardian hears only of a change that really took effect.
 */
#include "guardeddisplaymode.h"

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

QRect GuardedDisplayMode::desktopGeometry() const
{
    return display_->desktopGeometry();
}

void GuardedDisplayMode::setResolution(std::uint16_t width, std::uint16_t height)
{
    if (!first_) {
        display_->setResolution(width, height);
        return;
    }
    // Cleared before the sizes are compared, so a first call that changes nothing still uses up
    // the guarded one.
    first_ = false;
    const QSize before = display_->primaryScreenSize();
    display_->setResolution(width, height);
    const QSize after = display_->primaryScreenSize();
    if (after != before)
        guardian_->guard(before, after);
}

} // namespace platform
