#pragma once

#include "benchparts.h"

namespace platform {
class Canvas;
}

namespace bench {

// What the bench needs from the page that shows it. The task page implements it with its controls;
// tests implement it with plain values, so the rules can be checked without a window.
class Scene
{
public:
    virtual ~Scene() = default;

    // The needle overlay's drawing surface, created on first use at the overlay's size.
    virtual platform::Canvas &needleSurface(Meter meter) = 0;
    // From now on the overlay leaves the colour of its surface's bottom-left pixel unpainted.
    virtual void setNeedleTransparent(Meter meter) = 0;

    virtual int resistorLeft(Resistor resistor) const = 0;
    virtual int resistorTop(Resistor resistor) const = 0;
    virtual void setResistorLeft(Resistor resistor, int left) = 0;
    virtual void setResistorTop(Resistor resistor, int top) = 0;

    // Img_f, or Img_vkl1, takes a copy of the holder's picture; the holder keeps its own.
    virtual void copyWiring(Wiring holder) = 0;
    virtual void copyKeyPicture(KeyPicture holder) = 0;

    // Lets every pending message through, clicks included: the point where nested handlers run.
    virtual void ProcessMessages() = 0;
};

} // namespace bench
