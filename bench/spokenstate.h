#pragma once

#include "benchparts.h"

#include <QString>

namespace bench {

// What a screen reader says of the parts of the bench that change: a meter's reading, the key's
// position and the circuit the wiring shows, in Russian like the page.

// A meter's reading with its needle at `degrees`, in hundredths of its unit: the ammeter reads
// (60 − θ) / 60 A, the voltmeter (60 − θ) / 20 V, for θ from 60° (rest) down to −60°. Every sweep
// ends on whole hundredths.
int readingHundredths(Meter meter, int degrees);
// «1,5 ампера», «6 вольт», «0 ампер»: the reading with a decimal comma, without trailing zeros, and
// its unit as a word in the form the number asks for.
QString readingText(Meter meter, int degrees);

// «разомкнут» or «замкнут», as the key's picture shows it.
QString keyStateText(KeyPicture shown);

// The circuit on the bench, by the resistance its button stored: «резистор эр один», «резистор эр
// два», «последовательное соединение», «параллельное соединение»; empty while none is (0 Ω). The
// wiring of R1 alone and of R2 alone is one picture: only the resistance tells them apart. Symbols
// in the spoken form a synthesiser reads as Russian.
QString circuitText(long double resistance);
// Whether a resistor belongs to that circuit: «в цепи» or «вне цепи».
bool inCircuit(Resistor resistor, long double resistance);
QString resistorPlaceText(Resistor resistor, long double resistance);

} // namespace bench
