#pragma once

namespace bench {

// Ohms of the two resistors and of the circuits built from them. Extended precision throughout, and
// one constant per value, so that the key finds exactly the number a circuit button stored: 2.4 is
// the long double nearest to 24/10 in both places.
inline constexpr long double resistanceR1 = 4.0L;
inline constexpr long double resistanceR2 = 6.0L;
inline constexpr long double resistanceSeries = resistanceR1 + resistanceR2;
inline constexpr long double resistanceParallel = resistanceR1 * resistanceR2 / (resistanceR1 + resistanceR2);
inline constexpr long double noCircuit = 0.0L;

} // namespace bench
