/*
 * Holds the two needle sweeps that belong to each circuit's resistance.
 */
#include "readings.h"

#include "resistances.h"

#include <array>

namespace bench {
namespace {

// For R1 the voltmeter ends at 60 − 2 × 60 = −60°, the ammeter at 60 − 2 × 45 = −30°.
constexpr std::array<Reading, 4> readingTable{{
    {resistanceR1, {2, 60}, {2, 45}},
    {resistanceR2, {2, 60}, {2, 30}},
    {resistanceSeries, {2, 60}, {2, 18}},
    {resistanceParallel, {2, 30}, {1, 75}},
}};

} // namespace

std::span<const Reading> readings()
{
    return readingTable;
}

} // namespace bench
