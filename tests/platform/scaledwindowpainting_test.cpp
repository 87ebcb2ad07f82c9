// The part of the layout redrawn for a device region of a window scaled down: every layout pixel that
// lies under the region, and one more on each side, which the smooth filter reads for the pixels at
// the region's edge. One pixel short on any side and a control moving over a scaled window leaves a
// line of itself behind.

#include "scaledwindowpainting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Region
{
    const char *name;
    QRect device;
    double scale;
    // The layout pixels under the region, edges included, before the filter's margin.
    QRect under;
};

class LayoutRectFor : public ::testing::TestWithParam<Region>
{};

TEST_P(LayoutRectFor, TakesTheLayoutUnderTheRegionAndAPixelAround)
{
    const auto [name, device, scale, under] = GetParam();
    EXPECT_EQ(platform::layoutRectFor(device, scale), under.adjusted(-1, -1, 1, 1)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Scales, LayoutRectFor,
    ::testing::Values(
        // 100 / 0.5 = 200 to 220 / 0.5 = 440 (exclusive), 50 / 0.5 = 100 to 140.
        Region{"half, on whole layout pixels", QRect(100, 50, 120, 20), 0.5,
               QRect(QPoint(200, 100), QPoint(439, 139))},
        // 1366 x 768: 10 / 0.85375 = 11.7 down to 11, 30 / 0.85375 = 35.1 up to 36.
        Region{"1366 x 768, between layout pixels", QRect(10, 10, 20, 20), 0.85375,
               QRect(QPoint(11, 11), QPoint(35, 35))},
        Region{"1024 x 768, one device pixel at the corner", QRect(0, 0, 1, 1), 0.64,
               QRect(QPoint(0, 0), QPoint(1, 1))},
        Region{"1:1", QRect(7, 9, 3, 4), 1.0, QRect(7, 9, 3, 4)}),
    [](const ::testing::TestParamInfo<Region> &info) { return "case" + std::to_string(info.index); });

} // namespace
