/*
 * Holds one constant row per circuit button: the resistance, the wiring picture, where R2 lies in
 * the tray and how the resistors slide up. Rows stand in button order, since the lookup goes by
 * position.
 */
#include "circuits.h"

#include "resistances.h"

namespace bench {
namespace {

constexpr std::array<Circuit, 4> circuitTable{{
    {"SpeedButton1",
     resistanceR1,
     Wiring::OneResistor,
     resistorTrayLeft,
     {{{Resistor::R1, r1TrayTop, 71, 397}, {}}},
     1},
    {"SpeedButton2",
     resistanceR2,
     Wiring::OneResistor,
     resistorTrayLeft,
     {{{Resistor::R2, r2TrayTop, 107, 397}, {}}},
     1},
    {"SpeedButton3",
     resistanceSeries,
     Wiring::Series,
     360,
     {{{Resistor::R1, r1TrayTop, 71, 397}, {Resistor::R2, r2TrayTop, 107, 397, true}}},
     2},
    {"SpeedButton4",
     resistanceParallel,
     Wiring::Parallel,
     resistorTrayLeft,
     {{{Resistor::R1, r1TrayTop, 86, 366}, {Resistor::R2, r2TrayTop, 82, 442}}},
     2},
}};

} // namespace

const Circuit &circuitOfButton(int button)
{
    // Button 1 is row 0. at() throws std::out_of_range for 5, and for 0 too, as −1 wraps to a huge
    // index.
    return circuitTable.at(std::size_t(button - 1));
}

} // namespace bench
