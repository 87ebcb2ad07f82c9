#pragma once

#include <cstdint>

namespace bench {

// What outlives a click on the bench: whether the key is closed, and the total resistance in ohms of
// the circuit on it (0 while none is chosen).
struct BenchState
{
    std::int32_t KeyClosed = 0;
    long double Resistance = 0.0L;
};

} // namespace bench
