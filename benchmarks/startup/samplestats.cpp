/*
 * Sorts its own copy of the measured values, then reads each figure off by position.
 */
#include "samplestats.h"

#include <algorithm>

namespace startup {

SampleStats SampleStats::of(std::vector<double> values)
{
    // With no values, middle - 1 and size() - 1 below would wrap around.
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    // The nearest-rank quartiles: with few runs, values that were measured.
    const auto rank = [&values](double fraction) {
        // Of 20 values, 0.25 picks index 5 and 0.75 index 15.
        return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
    };
    return {median, values.front(), values.back(), rank(0.25), rank(0.75)};
}

} // namespace startup
