#include "screenrefresh.h"

#include "messagepump.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace platform {
namespace {
// Below this a figure is no refresh rate but a platform's guess; above it, no display.
constexpr double slowestDisplay = 20.0;
constexpr double fastestDisplay = 1000.0;
} // namespace

ScreenRefresh::ScreenRefresh(QWidget &window, MessagePump &pump) : pump_(pump)
{
    window.winId(); // the window's screen is known once its native window exists
    QWindow *handle = window.windowHandle();
    connect(handle, &QWindow::screenChanged, this, &ScreenRefresh::followScreen);
    followScreen(handle->screen());
}

std::optional<std::chrono::nanoseconds> ScreenRefresh::frameOf(double hertz)
{
    if (!std::isfinite(hertz) || hertz < slowestDisplay || hertz > fastestDisplay)
        return std::nullopt;
    return std::chrono::nanoseconds(std::llround(1e9 / hertz));
}

void ScreenRefresh::followScreen(QScreen *screen)
{
    if (screen == screen_)
        return;
    disconnect(rateChanged_);
    screen_ = screen;
    if (screen_)
        rateChanged_ = connect(screen_, &QScreen::refreshRateChanged, this, &ScreenRefresh::readRefresh);
    readRefresh();
}

void ScreenRefresh::readRefresh()
{
    const std::optional<std::chrono::nanoseconds> frame =
        screen_ ? frameOf(screen_->refreshRate()) : std::nullopt;
    pump_.setFrameInterval(frame.value_or(MessagePump::defaultFrameInterval));
}

} // namespace platform
