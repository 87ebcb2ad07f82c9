#pragma once

#include <QPoint>

namespace bench {

// A needle turns about a point one row below its overlay's bottom edge, one column right of its middle.
inline constexpr QPoint needlePivot{77, 83};
inline constexpr int needleLength = 83;
// Whole degrees from straight up, positive to the left: the zero of both scales.
inline constexpr int needleRestAngle = 60;

// The double nearest to π·degrees/180. Rounding the product π·degrees to double first would lose a unit
// in the last place at 60° and leave the rest position one row too high, at (5, 41).
double needleRadians(int degrees);

// The two exact routes behind needleRadians, both kept so that each can be checked on any compiler: a
// 64-bit-mantissa long double where there is one, and a double-double product with fused multiply-adds
// where long double is only a double (MSVC).
double needleRadiansExtended(int degrees);
double needleRadiansDoubleDouble(int degrees);
bool hasExtendedLongDouble();

// The end point of the needle at `degrees`, in overlay pixels; halves round away from zero.
QPoint needleEnd(int degrees);
QPoint needleEndFromRadians(double radians);

} // namespace bench
