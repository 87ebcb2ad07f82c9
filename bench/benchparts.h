#pragma once

namespace bench {

// The parts of the scene that the bench's rules touch, by role. Their control names are the ones tests
// and the script trace use.
enum class Meter { Ammeter, Voltmeter };
enum class Resistor { R1, R2 };
// The hidden holders whose pictures are copied into the shown wiring Img_f and the shown key Img_vkl1.
enum class Wiring { OneResistor, Series, Parallel };
enum class KeyPicture { Open, Closed };

const char *overlayName(Meter meter);
const char *resistorName(Resistor resistor);
const char *holderName(Wiring wiring);
const char *holderName(KeyPicture key);
inline constexpr const char *shownWiringName = "Img_f";
inline constexpr const char *shownKeyName = "Img_vkl1";

} // namespace bench
