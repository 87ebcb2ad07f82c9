/*
 * Puts a chosen circuit on the bench and slides its resistors up, or resets everything. The four
 * buttons go through runClick into chooseCircuit, which takes a new circuit generation and hands
 * it down to each slide. slideResistorTo compares that number with circuitGeneration_ before it
 * touches the scene, but records the position in slideTops_ either way.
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
    // Opening the key first raises the key generation, so a sweep still running beneath this click
    // stops drawing.
    if (state_.KeyClosed == 1)
        switchKey();
    const Generation generation = ++circuitGeneration_;
    setResistance(circuit.resistance);
    needlesToRest();
    copyWiring(circuit.wiring);
    putResistor(Resistor::R1, resistorTrayLeft, r1TrayTop);
    putResistor(Resistor::R2, circuit.r2TrayLeft, r2TrayTop);
    for (const Slide &slide : circuit.slides())
        runSlide(slide, generation);
}

void Bench::runSlide(const Slide &slide, Generation circuit)
{
    if (slide.placeWhenSkipped && slideTops_[index(slide.resistor)] != slide.startTop)
        slideResistorTo(slide.resistor, slide.finalTop, circuit);
    else
        slideSteps(slide.resistor, slide.startTop, slide.steps, slide.finalTop, circuit);
}

void Bench::SlideResistor(Resistor resistor, int startTop, int steps, int finalTop)
{
    slideSteps(resistor, startTop, steps, finalTop, circuitGeneration_);
}

// `top` refers to the slideTops_ entry that slideResistorTo writes, so each pass starts from the
// last position: from 540, three steps give 538, 536 and 534. A nested click that puts the
// resistor elsewhere changes it too, and the remaining steps count from there.
void Bench::slideSteps(Resistor resistor, int startTop, int steps, int finalTop, Generation circuit)
{
    int &top = slideTops_[index(resistor)];
    if (top != startTop)
        return;
    for (int i = 0; i < steps; ++i) {
        slideResistorTo(resistor, top - slideStepPixels, circuit);
        scene_.ProcessMessages();
    }
    if (top != finalTop)
        slideResistorTo(resistor, finalTop, circuit);
}

void Bench::slideResistorTo(Resistor resistor, int top, Generation circuit)
{
    slideTops_[index(resistor)] = top;
    if (circuit == circuitGeneration_)
        setResistorTop(resistor, top);
}

void Bench::putResistor(Resistor resistor, int left, int top)
{
    setResistorLeft(resistor, left);
    setResistorTop(resistor, top);
    slideTops_[index(resistor)] = top;
}

void Bench::ResetBench()
{
    // Both numbers go up before anything is drawn, so slides and sweeps still running cannot undo
    // the reset.
    ++circuitGeneration_;
    ++keyGeneration_;
    // The whole bench goes back to how the window first showed it, pictures included: a key shown
    // closed, or resistors in the wiring, while no circuit is set would look like a broken bench.
    setKeyClosed(0);
    copyKeyPicture(KeyPicture::Open);
    needlesToRest();
    setResistance(noCircuit);
    copyWiring(Wiring::OneResistor);
    putResistor(Resistor::R1, resistorTrayLeft, r1TrayTop);
    putResistor(Resistor::R2, resistorTrayLeft, r2TrayTop);
}

} // namespace bench
