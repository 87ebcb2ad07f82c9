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

QRect GuardedDisplayMode::primaryMonitorGeometry() const
{
    return display_->primaryMonitorGeometry();
}

void GuardedDisplayMode::setResolution(std::uint16_t width, std::uint16_t height)
{
    if (!first_) {
        if (!savedLayout_.isEmpty() && QSize(width, height) == saved_)
            display_->restoreLayout(savedLayout_);
        else
            display_->setResolution(width, height);
        return;
    }
    first_ = false;
    const QSize before = display_->primaryScreenSize();
    const QByteArray beforeLayout = display_->layout();
    display_->setResolution(width, height);
    const QSize after = display_->primaryScreenSize();
    if (after != before) {
        saved_ = before;
        savedLayout_ = beforeLayout;
        guardian_->guard(before, after, beforeLayout, display_->layout());
    }
}

QByteArray GuardedDisplayMode::layout() const
{
    return display_->layout();
}

void GuardedDisplayMode::restoreLayout(const QByteArray &layout)
{
    display_->restoreLayout(layout);
}

} // namespace platform
