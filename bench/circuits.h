#pragma once

#include "benchparts.h"

#include <array>
#include <span>

namespace bench {

// One resistor's way up from the tray: `steps` moves of 2 px from `startTop`, then a jump to `finalTop`.
struct Slide
{
    Resistor resistor;
    int startTop;
    int steps;
    int finalTop;
    // When a nested click has already moved the resistor off its start, the slide is skipped; the
    // series button still puts R2 at its final Top, the parallel one leaves it where it is.
    bool placeWhenSkipped = false;
};

// What one circuit button puts on the bench.
struct Circuit
{
    const char *button;
    long double resistance;
    Wiring wiring;
    int r2TrayLeft;
    std::array<Slide, 2> slideTable;
    int slideCount;

    std::span<const Slide> slides() const { return {slideTable.data(), std::size_t(slideCount)}; }
};

inline constexpr int resistorTrayLeft = 112;
inline constexpr int r1TrayTop = 540;
inline constexpr int r2TrayTop = 612;
inline constexpr int slideStepPixels = 2;

const Circuit &circuitOfButton(int button); // 1 to 4

} // namespace bench
