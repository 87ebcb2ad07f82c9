#include "bench.h"

#include "circuits.h"
#include "resistances.h"
#include "scene.h"

namespace bench {

void Bench::SpeedButton1Click()
{
    chooseCircuit(circuitOfButton(1));
}

void Bench::SpeedButton2Click()
{
    chooseCircuit(circuitOfButton(2));
}

void Bench::SpeedButton3Click()
{
    chooseCircuit(circuitOfButton(3));
}

void Bench::SpeedButton4Click()
{
    chooseCircuit(circuitOfButton(4));
}

void Bench::chooseCircuit(const Circuit &circuit)
{
    if (state_.KeyClosed == 1)
        Img_vkl1Click();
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
        setResistorTop(resistor, scene_.resistorTop(resistor) - slideStepPixels);
        scene_.ProcessMessages();
    }
    if (scene_.resistorTop(resistor) != finalTop)
        setResistorTop(resistor, finalTop);
}

void Bench::ResetBench()
{
    setKeyClosed(0);
    needlesToRest();
    setResistance(noCircuit);
}

} // namespace bench
