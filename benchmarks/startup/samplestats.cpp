/*
 * Sorts its own copy of the sample, then reads the three figures off by position.
 */
#include "samplestats.h"

#include <algorithm>

namespace startup {

SampleStats SampleStats::of(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count averages the middle two: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
    const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

} // namespace startup
