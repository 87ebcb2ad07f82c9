#pragma once

#include <vector>

namespace startup {

// The figures the benchmark reports for one quantity measured over several runs.
struct SampleStats
{
    double median = 0;
    double min = 0;
    double max = 0;
    // The middle half of the sample lies between these two.
    double lowQuartile = 0;
    double highQuartile = 0;

    // Of an empty sample, all zero.
    static SampleStats of(std::vector<double> values);
};

} // namespace startup
