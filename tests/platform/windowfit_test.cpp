// The layout size that fills a device size on a window scaled down to a small screen: Windows' frame is
// taken off in device pixels, and the client must then cover what is left to the pixel.

#include "windowfit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Filling
{
    QSize device;
    double scale;
};

class LayoutSizeFilling : public ::testing::TestWithParam<Filling>
{};

TEST_P(LayoutSizeFilling, IsTheLargestSizeQtShowsInNoMoreDevicePixels)
{
    const auto [device, scale] = GetParam();
    const QSize layout = platform::layoutSizeFilling(device, scale);
    const auto shown = [scale](int pixels) { return int(std::lround(pixels * scale)); };
    EXPECT_LE(shown(layout.width()), device.width());
    EXPECT_LE(shown(layout.height()), device.height());
    EXPECT_GT(shown(layout.width() + 1), device.width());
    EXPECT_GT(shown(layout.height() + 1), device.height());
}

// The client areas of Windows' frame (6 x 25 device pixels) on 1366 x 768, 1280 x 1024 and 1024 x 768,
// and at 1:1.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutSizeFilling,
                         ::testing::Values(Filling{QSize(1360, 658), 0.85375}, Filling{QSize(1274, 615), 0.8},
                                           Filling{QSize(1018, 487), 0.64}, Filling{QSize(1594, 775), 1.0}));

TEST(LayoutSizeFilling, OnOneThatNeedsARoundedUpLayoutPixel)
{
    // 1592 layout pixels are 1359.17 device pixels: one short of the 1360 that 1593 give.
    EXPECT_EQ(platform::layoutSizeFilling(QSize(1360, 658), 0.85375).width(), 1593);
}

} // namespace
