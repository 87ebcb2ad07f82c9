// The layout size that fills a device size on a window scaled down to a small screen: Windows' frame is
// taken off in device pixels, and the client must then cover what is left to the pixel.

#include "windowfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

namespace {

struct MonitorCase
{
    const char *name;
    QSize workArea;
    double scale;
};

class MonitorScale : public ::testing::TestWithParam<MonitorCase>
{};

// The 1600 x 800 window, frame included, on the monitors classrooms have.
TEST_P(MonitorScale, IsTheScaleTheWholeWindowFitsAt)
{
    const auto [name, workArea, scale] = GetParam();
    const QSize outer(1600, 800);
    EXPECT_DOUBLE_EQ(platform::monitorScale(outer, workArea), scale) << name;
    // Whatever the scale, the window shown at it lies inside the work area.
    EXPECT_LE(outer.width() * scale, workArea.width()) << name;
    EXPECT_LE(outer.height() * scale, workArea.height()) << name;
    // Below 1:1 it is the same scale as the one the window is scaled down by.
    if (scale < 1.0) {
        EXPECT_DOUBLE_EQ(platform::fitScale(outer, workArea), scale) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, MonitorScale,
    ::testing::Values(MonitorCase{"1366 x 768, too narrow", QSize(1366, 768), 1366.0 / 1600},
                      MonitorCase{"1024 x 768, too narrow", QSize(1024, 768), 1024.0 / 1600},
                      MonitorCase{"1920 x 600, too low only", QSize(1920, 600), 600.0 / 800},
                      MonitorCase{"1600 x 720 work area, too low only", QSize(1600, 720), 720.0 / 800},
                      MonitorCase{"portrait 1080 x 1920", QSize(1080, 1920), 1080.0 / 1600},
                      MonitorCase{"1600 x 900, fits as it is", QSize(1600, 900), 1.0},
                      MonitorCase{"1920 x 1080, fits once", QSize(1920, 1080), 1.0},
                      MonitorCase{"3199 x 1600, not quite twice across", QSize(3199, 1600), 1.0},
                      MonitorCase{"3200 x 1599, not quite twice down", QSize(3200, 1599), 1.0},
                      MonitorCase{"3200 x 1600, exactly twice", QSize(3200, 1600), 2.0},
                      MonitorCase{"3840 x 2160 4K panel", QSize(3840, 2160), 2.0},
                      MonitorCase{"3840 x 2112 4K work area below a panel", QSize(3840, 2112), 2.0},
                      MonitorCase{"5120 x 2880 5K panel", QSize(5120, 2880), 3.0},
                      MonitorCase{"7680 x 1600 wide but only twice down", QSize(7680, 1600), 2.0}),
    [](const ::testing::TestParamInfo<MonitorCase> &info) { return "case" + std::to_string(info.index); });

TEST(FitScale, IsKeptByTheDirectionThatFitsWorst)
{
    // Across alone would take the window to 1:1 on a wide low work area, and run it past the bottom.
    EXPECT_DOUBLE_EQ(platform::fitScale(QSize(1600, 800), QSize(1920, 600)), 0.75);
    EXPECT_DOUBLE_EQ(platform::fitScale(QSize(1600, 800), QSize(1080, 1920)), 0.675);
    EXPECT_DOUBLE_EQ(platform::fitScale(QSize(1600, 800), QSize(1920, 1080)), 1.0);
}

struct LayoutPlace
{
    const char *name;
    QRect device;
    double scale;
    QPoint origin;
    QRect layout;
};

class ToLayoutPixels : public ::testing::TestWithParam<LayoutPlace>
{};

// A monitor away from the desktop's origin keeps its place: Qt scales a monitor's geometry about its
// own top-left corner, so the work area's corner moves only by what lies between it and the monitor's.
TEST_P(ToLayoutPixels, KeepsTheMonitorsOrigin)
{
    const auto [name, device, scale, origin, layout] = GetParam();
    EXPECT_EQ(platform::toLayoutPixels(device, scale, origin), layout) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, ToLayoutPixels,
    ::testing::Values(
        LayoutPlace{"primary at the origin", QRect(0, 0, 1366, 768), 0.5, QPoint(0, 0),
                    QRect(0, 0, 2732, 1536)},
        LayoutPlace{"right of a 1920 panel", QRect(1920, 0, 1366, 768), 0.5, QPoint(1920, 0),
                    QRect(1920, 0, 2732, 1536)},
        LayoutPlace{"below a 1080 panel, under a 30 px top panel", QRect(0, 1110, 1366, 738), 0.5,
                    QPoint(0, 1080), QRect(0, 1140, 2732, 1476)},
        LayoutPlace{"right of a panel, left panel 40 px", QRect(1960, 0, 1326, 768), 0.5, QPoint(1920, 0),
                    QRect(2000, 0, 2652, 1536)},
        LayoutPlace{"at 1:1 nothing moves", QRect(1920, 52, 1366, 716), 1.0, QPoint(1920, 0),
                    QRect(1920, 52, 1366, 716)}),
    [](const ::testing::TestParamInfo<LayoutPlace> &info) { return "case" + std::to_string(info.index); });

} // namespace

namespace {

struct Keeping
{
    const char *name;
    QPoint place;
    QSize outer;
    QPoint kept;
};

class KeptInside : public ::testing::TestWithParam<Keeping>
{};

// A 1366 x 684 frame on a 1366 x 768 work area right of a 1920 panel, at (1920, 0).
TEST_P(KeptInside, MovesTheFrameAsLittleAsItTakes)
{
    const auto [name, place, outer, kept] = GetParam();
    EXPECT_EQ(platform::keptInside(place, outer, QRect(1920, 0, 1366, 768)), kept) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, KeptInside,
    ::testing::Values(Keeping{"inside already", QPoint(1920, 40), QSize(1366, 684), QPoint(1920, 40)},
                      Keeping{"past the right edge", QPoint(2000, 40), QSize(1366, 684), QPoint(1920, 40)},
                      Keeping{"past the bottom", QPoint(1920, 100), QSize(1366, 684), QPoint(1920, 84)},
                      Keeping{"left of the monitor", QPoint(1800, -5), QSize(1366, 684), QPoint(1920, 0)},
                      Keeping{"a small frame stays where it is", QPoint(2500, 300), QSize(400, 200),
                              QPoint(2500, 300)},
                      Keeping{"larger than the monitor: at its corner", QPoint(2500, 300), QSize(1600, 800),
                              QPoint(1920, 0)}),
    [](const ::testing::TestParamInfo<Keeping> &info) { return "case" + std::to_string(info.index); });

struct DevicePlace
{
    const char *name;
    QRect layout;
    double scale;
    QPoint origin;
    QRect device;
};

class ToDevicePixels : public ::testing::TestWithParam<DevicePlace>
{};

// Where a control of a scaled window is drawn, as a screen reader is told it.
TEST_P(ToDevicePixels, ScalesTheEdgesAboutTheMonitorsOrigin)
{
    const auto [name, layout, scale, origin, device] = GetParam();
    EXPECT_EQ(platform::toDevicePixels(layout, scale, origin), device) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, ToDevicePixels,
    ::testing::Values(
        // The key of the task page on a 1366 x 768 window whose client stands at (1, 61).
        DevicePlace{"the key at 1366 x 768", QRect(1 + 665, 61 + 85, 182, 116), 0.85375, QPoint(0, 0),
                    QRect(569, 125, 155, 99)},
        DevicePlace{"a button on a monitor right of a 1920 panel", QRect(1920 + 1640, 500, 160, 25), 0.85375,
                    QPoint(1920, 0), QRect(1920 + 1400, 427, 137, 21)},
        DevicePlace{"a button on a monitor below a 1080 panel", QRect(1404, 1080 + 500, 160, 25), 0.5,
                    QPoint(0, 1080), QRect(702, 1080 + 250, 80, 13)},
        DevicePlace{"twice on a 4K panel", QRect(160 + 1404, 140 + 452, 160, 25), 2.0, QPoint(0, 0),
                    QRect(3128, 1184, 320, 50)},
        DevicePlace{"1:1", QRect(1920 + 7, 9, 3, 4), 1.0, QPoint(1920, 0), QRect(1920 + 7, 9, 3, 4)}),
    [](const ::testing::TestParamInfo<DevicePlace> &info) { return "case" + std::to_string(info.index); });

TEST(ToDevicePixels, UndoesToLayoutPixels)
{
    const QRect workArea(1920, 30, 1366, 738);
    const double scale = 1366.0 / 1600;
    EXPECT_EQ(platform::toDevicePixels(platform::toLayoutPixels(workArea, scale, QPoint(1920, 0)), scale,
                                       QPoint(1920, 0)),
              workArea);
}

TEST(ShownSize, RoundsDownButCountsAWholeProductAsWhole)
{
    EXPECT_EQ(platform::shownSize(QSize(1600, 800), 1024.0 / 1600), QSize(1024, 512));
    EXPECT_EQ(platform::shownSize(QSize(1600, 800), 0.64), QSize(1024, 512));
    EXPECT_EQ(platform::shownSize(QSize(1600, 800), 1080.0 / 1600), QSize(1080, 540));
    EXPECT_EQ(platform::shownSize(QSize(1600, 800), 1366.0 / 1600), QSize(1366, 683));
    EXPECT_EQ(platform::shownSize(QSize(1637, 837), 0.85375), QSize(1397, 714));
    // 116 / 1600 x 1600 is 115.99999999999999 in floating point.
    EXPECT_EQ(platform::shownSize(QSize(1600, 800), 116.0 / 1600), QSize(116, 58));
}

} // namespace
