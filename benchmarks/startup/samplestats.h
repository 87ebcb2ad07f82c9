#pragma once

#include <vector>

namespace startup {

// The figures the benchmark reports for one quantity measured over several runs.
struct SampleStats
{
    double median = 0;
    double min = 0;
    double max = 0;

    // Of an empty sample, all zero.
    static SampleStats of(std::vector<double> values);
};

} // namespace startup
