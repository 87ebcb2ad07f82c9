/*
 * Changes the bench's state and the scene one value at a time and signals each change. Values are
 * stored before the signal goes out, so a slot reads the new one. Setting an equal value does
 * nothing, but a picture copy is always made and signalled.
 */
#include "bench.h"

#include "scene.h"

namespace bench {

Bench::Bench(Scene &scene, QObject *parent)
    : QObject(parent),
      scene_(scene), slideTops_{scene.resistorTop(Resistor::R1), scene.resistorTop(Resistor::R2)}
{
}

void Bench::setKeyClosed(std::int32_t closed)
{
    if (state_.KeyClosed == closed)
        return;
    state_.KeyClosed = closed;
    emit stateChanged();
}

void Bench::setResistance(long double ohms)
{
    if (state_.Resistance == ohms)
        return;
    state_.Resistance = ohms;
    emit stateChanged();
}

// putResistor sets left before top, so when both change, the first signal pairs the new left with
// the old top.
void Bench::setResistorLeft(Resistor resistor, int left)
{
    if (scene_.resistorLeft(resistor) == left)
        return;
    scene_.setResistorLeft(resistor, left);
    emit resistorMoved(resistor, {left, scene_.resistorTop(resistor)});
}

void Bench::setResistorTop(Resistor resistor, int top)
{
    if (scene_.resistorTop(resistor) == top)
        return;
    scene_.setResistorTop(resistor, top);
    emit resistorMoved(resistor, {scene_.resistorLeft(resistor), top});
}

void Bench::copyWiring(Wiring holder)
{
    scene_.copyWiring(holder);
    wiringShown_ = holder;
    emit wiringCopied(holder);
}

void Bench::copyKeyPicture(KeyPicture holder)
{
    scene_.copyKeyPicture(holder);
    keyShown_ = holder;
    emit keyPictureCopied(holder);
}

} // namespace bench
