/*
 * Puts a circuit on the bench when one of the four buttons is clicked, and can return the bench to
 * its first look. Each button hands its table row to one routine, which opens a closed key, stores
 * the resistance, rests the needles, swaps the wiring picture, lays both resistors in the tray and
 * slides up those the circuit uses. The slides let messages through, so another click can run in
 * the middle of one.
 */
#include "bench.h"

#include "circuits.h"
#include "resistances.h"
#include "scene.h"

namespace bench {

void Bench::SpeedButton1Click()
{
    runClick([this] { chooseCircuit(circuitOfButton(1)); });
}

void Bench::SpeedButton2Click()
{
    runClick([this] { chooseCircuit(circuitOfButton(2)); });
}

void Bench::SpeedButton3Click()
{
    runClick([this] { chooseCircuit(circuitOfButton(3)); });
}

void Bench::SpeedButton4Click()
{
    runClick([this] { chooseCircuit(circuitOfButton(4)); });
}

void Bench::chooseCircuit(const Circuit &circuit)
{
    // On a closed key switchKey() just opens it; on an open one it would start the sweeps.
    if (state_.KeyClosed == 1)
        switchKey();
    // Stored before the slides, so a key clicked during one already finds this circuit's
    // resistance.
    setResistance(circuit.resistance);
    needlesToRest();
    copyWiring(circuit.wiring);
    setResistorLeft(Resistor::R1, resistorTrayLeft);
    setResistorTop(Resistor::R1, r1TrayTop);
    setResistorLeft(Resistor::R2, circuit.r2TrayLeft);
    setResistorTop(Resistor::R2, r2TrayTop);
    for (const Slide &slide : circuit.slides())
        runSlide(slide);
}

void Bench::runSlide(const Slide &slide)
{
    if (slide.placeWhenSkipped && scene_.resistorTop(slide.resistor) != slide.startTop)
        setResistorTop(slide.resistor, slide.finalTop);
    else
        SlideResistor(slide.resistor, slide.startTop, slide.steps, slide.finalTop);
}

void Bench::SlideResistor(Resistor resistor, int startTop, int steps, int finalTop)
{
    if (scene_.resistorTop(resistor) != startTop)
        return;
    for (int i = 0; i < steps; ++i) {
        // The top is read afresh at each step, as a click handled in ProcessMessages() may have
        // moved the resistor.
        setResistorTop(resistor, scene_.resistorTop(resistor) - slideStepPixels);
        scene_.ProcessMessages();
    }
    // The steps need not land on the final top: R1 in series reaches 540 − 71 × 2 = 398 and is set
    // to 397 here.
    if (scene_.resistorTop(resistor) != finalTop)
        setResistorTop(resistor, finalTop);
}

void Bench::ResetBench()
{
    // The whole bench goes back to how the window first showed it, pictures included: a key shown
    // closed, or resistors in the wiring, while no circuit is set would look like a broken bench.
    setKeyClosed(0);
    copyKeyPicture(KeyPicture::Open);
    needlesToRest();
    setResistance(noCircuit);
    copyWiring(Wiring::OneResistor);
    setResistorLeft(Resistor::R1, resistorTrayLeft);
    setResistorTop(Resistor::R1, r1TrayTop);
    setResistorLeft(Resistor::R2, resistorTrayLeft);
    setResistorTop(Resistor::R2, r2TrayTop);
}

} // namespace bench
