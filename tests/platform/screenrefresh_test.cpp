/*
 * Checks the way from a display's refresh rate to the frame interval of a message pump. The static
 * frameOf turns hertz into a period or nothing, and is tested by a table of rates. Constructing a
 * ScreenRefresh on a shown window then has to hand the pump the period of that window's screen, or
 * the pump's default where the rate gives none.
 */
#include "messagepump.h"
#include "screenrefresh.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <limits>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

struct RateRow
{
    std::string name;
    double hertz;
    std::optional<std::chrono::nanoseconds> frame;
};

// GoogleTest prints a parameter through this operator, so a failure names the row.
std::ostream &operator<<(std::ostream &out, const RateRow &row)
{
    return out << row.name;
}

class FrameOfRefreshRate : public ::testing::TestWithParam<RateRow>
{
};

TEST_P(FrameOfRefreshRate, IsTheRefreshPeriodOrNothing)
{
    EXPECT_EQ(platform::ScreenRefresh::frameOf(GetParam().hertz), GetParam().frame);
}

// Periods are rounded to the nearest nanosecond: 1e9 / 60 = 16666666.67 gives 16'666'667. 1 Hz and
// 100000 Hz are finite and positive, yet outside the accepted range.
INSTANTIATE_TEST_SUITE_P(
    Rates, FrameOfRefreshRate,
    ::testing::Values(RateRow{"Hz50", 50.0, 20ms}, RateRow{"Hz60", 60.0, 16'666'667ns},
                      RateRow{"Hz59_94", 59.94, 16'683'350ns}, RateRow{"Hz75", 75.0, 13'333'333ns},
                      RateRow{"Hz144", 144.0, 6'944'444ns}, RateRow{"Hz240", 240.0, 4'166'667ns},
                      RateRow{"UnknownRateZero", 0.0, std::nullopt},
                      RateRow{"NegativeRate", -60.0, std::nullopt},
                      RateRow{"NotANumber", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                      RateRow{"Infinite", std::numeric_limits<double>::infinity(), std::nullopt},
                      RateRow{"NoDisplayIsThatSlow", 1.0, std::nullopt},
                      RateRow{"NoDisplayIsThatFast", 100000.0, std::nullopt}),
    [](const ::testing::TestParamInfo<RateRow> &info) { return info.param.name; });

TEST(ScreenRefresh, GivesThePumpTheFrameOfTheWindowsScreen)
{
    QWidget window;
    window.resize(200, 100);
    // Showing the widget creates its native window; before that windowHandle() may be null.
    window.show();
    platform::MessagePump pump;
    // frameOf never yields 1s, as 1 Hz is refused, so a pump left untouched fails the test.
    pump.setFrameInterval(1s); // no display's frame
    platform::ScreenRefresh refresh(window, pump);
    const QScreen *screen = window.windowHandle()->screen();
    ASSERT_NE(screen, nullptr);
    const auto expected = platform::ScreenRefresh::frameOf(screen->refreshRate())
                              .value_or(platform::MessagePump::defaultFrameInterval);
    EXPECT_EQ(pump.frameInterval(), expected) << screen->refreshRate() << " Hz";
}

} // namespace
