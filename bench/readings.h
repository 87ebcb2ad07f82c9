#pragma once

#include "benchparts.h"

#include <span>

namespace bench {

// One needle's swing: positions 60° − step·i for i = 0 … last.
struct Sweep
{
    int step;
    int last;
};

// What the meters show once the key closes on a circuit: the voltmeter swings first, then the ammeter.
struct Reading
{
    long double resistance;
    Sweep voltmeter;
    Sweep ammeter;
};

// In the order the key tests them: 4, 6, 10, then 2.4 ohms.
std::span<const Reading> readings();

} // namespace bench
