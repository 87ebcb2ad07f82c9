#include "needlegeometry.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace bench {
namespace {
constexpr double degreesPerHalfTurn = 180.0;
}

bool hasExtendedLongDouble()
{
    return std::numeric_limits<long double>::digits >= 64;
}

double needleRadiansExtended(int degrees)
{
    // With 64 mantissa bits the rounding of the long double quotient never lands on a double's rounding
    // boundary for the angles a needle takes, so the one conversion gives the nearest double.
    const long double radians = std::numbers::pi_v<long double> * degrees / 180.0L;
    return static_cast<double>(radians);
}

double needleRadiansDoubleDouble(int degrees)
{
    // π as an unevaluated sum hi + lo: sin(hi) = sin(π − lo) equals lo to far below lo's last place.
    const double piHigh = std::numbers::pi;
    const double piLow = std::sin(piHigh);
    const double angle = degrees;

    // angle × π, exactly as the sum productHigh + productLow (the fma recovers the rounding error).
    const double productHigh = angle * piHigh;
    const double productLow = std::fma(angle, piHigh, -productHigh) + angle * piLow;

    // Long division by 180: the first quotient's remainder is exact thanks to the fma.
    const double quotientHigh = productHigh / degreesPerHalfTurn;
    const double remainder = std::fma(-quotientHigh, degreesPerHalfTurn, productHigh) + productLow;
    return quotientHigh + remainder / degreesPerHalfTurn;
}

double needleRadians(int degrees)
{
    if constexpr (std::numeric_limits<long double>::digits >= 64)
        return needleRadiansExtended(degrees);
    else
        return needleRadiansDoubleDouble(degrees);
}

QPoint needleEndFromRadians(double radians)
{
    // std::lround breaks ties away from zero, which puts −30° at (119, 11).
    const long dx = std::lround(needleLength * std::sin(radians));
    const long dy = std::lround(needleLength * std::cos(radians));
    return {needlePivot.x() - int(dx), needlePivot.y() - int(dy)};
}

QPoint needleEnd(int degrees)
{
    return needleEndFromRadians(needleRadians(degrees));
}

} // namespace bench
