#include "needlegeometry.h"
#include "support/namedrows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namedrows::PrintTo;

using bench::needleEnd;

struct TableRow
{
    const char *name;
    int degrees;
    QPoint end;
};

class NeedleTable : public ::testing::TestWithParam<TableRow>
{
};

TEST_P(NeedleTable, EndPointIsTheTablesOne)
{
    EXPECT_EQ(needleEnd(GetParam().degrees), GetParam().end);
}

// The rest and end positions the bench uses, with what the meters read there.
INSTANTIATE_TEST_SUITE_P(BenchAngles, NeedleTable,
                         ::testing::Values(TableRow{"rest_60", 60, {5, 42}},
                                           TableRow{"ammeter_half_30", 30, {35, 11}},
                                           TableRow{"series_current_24", 24, {43, 7}},
                                           TableRow{"upright_0", 0, {77, 0}},
                                           TableRow{"parallel_current_minus15", -15, {98, 3}},
                                           TableRow{"r1_current_minus30", -30, {119, 11}},
                                           TableRow{"full_scale_minus60", -60, {149, 42}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NeedleGeometry, PlainDoubleRadiansWouldMissTheRestPosition)
{
    // The pitfall the extended route avoids: π rounded to double times 60, then divided by 180.
    const double plain = std::numbers::pi * 60.0 / 180.0;
    EXPECT_EQ(bench::needleEndFromRadians(plain), QPoint(5, 41));
    EXPECT_LT(plain, bench::needleRadians(60));
}

// Away from the four half-integer cases every whole angle has one clear answer; a long double
// evaluation of sin and cos, independent of the route, must agree with it.
TEST(NeedleGeometry, EveryWholeAngleOfTheScaleLiesOnTheNeedleCircle)
{
    for (int degrees = 60; degrees >= -60; --degrees) {
        SCOPED_TRACE(degrees);
        const QPoint end = needleEnd(degrees);
        if (degrees % 30 != 0 || degrees == 0) {
            const long double radians = std::numbers::pi_v<long double> * degrees / 180.0L;
            const long double dx = 83.0L * std::sin(radians);
            const long double dy = 83.0L * std::cos(radians);
            EXPECT_GT(std::fabs(std::fabs(dx - std::trunc(dx)) - 0.5L), 0.003L);
            EXPECT_GT(std::fabs(std::fabs(dy - std::trunc(dy)) - 0.5L), 0.003L);
            EXPECT_EQ(end, QPoint(77 - int(std::lround(dx)), 83 - int(std::lround(dy))));
        }
        EXPECT_GE(end.y(), 0);
        EXPECT_LE(end.y(), 42); // never reaches the bottom-left pixel that holds the transparent colour
    }
}

TEST(NeedleGeometry, TurningClockwiseMovesTheTipRightUntilUprightThenDown)
{
    for (int degrees = 60; degrees > -60; --degrees) {
        SCOPED_TRACE(degrees);
        const QPoint here = needleEnd(degrees);
        const QPoint next = needleEnd(degrees - 1);
        EXPECT_GE(next.x(), here.x());
        if (degrees > 0)
            EXPECT_LE(next.y(), here.y());
        else
            EXPECT_GE(next.y(), here.y());
    }
}

// Both exact routes must give the same double, the nearest one to π·θ/180, so that the program draws
// the same needles whichever compiler built it.
TEST(NeedleRadians, BothRoutesGiveTheNearestDoubleForEveryAngleOfAHalfTurn)
{
    ASSERT_TRUE(bench::hasExtendedLongDouble()) << "this check needs a 64-bit-mantissa long double";
    for (int degrees = -90; degrees <= 90; ++degrees) {
        SCOPED_TRACE(degrees);
        const double extended = bench::needleRadiansExtended(degrees);
        const double doubleDouble = bench::needleRadiansDoubleDouble(degrees);
        EXPECT_EQ(extended, doubleDouble);
        EXPECT_EQ(bench::needleRadians(degrees), extended);

        const long double exact = std::numbers::pi_v<long double> * degrees / 180.0L;
        const long double error = std::fabs(static_cast<long double>(doubleDouble) - exact);
        for (double neighbour : {std::nextafter(doubleDouble, -10.0), std::nextafter(doubleDouble, 10.0)})
            EXPECT_LT(error, std::fabs(static_cast<long double>(neighbour) - exact));
    }
}

} // namespace
