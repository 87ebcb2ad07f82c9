/*
 * Maps each scene role to a control name, as string literals that stay valid for the whole run.
 */
#include "benchparts.h"

namespace bench {

const char *overlayName(Meter meter)
{
    return meter == Meter::Ammeter ? "Img_strA1" : "Img_strV1";
}

const char *resistorName(Resistor resistor)
{
    return resistor == Resistor::R1 ? "Img_R1" : "Img_R2";
}

const char *holderName(Wiring wiring)
{
    switch (wiring) {
    case Wiring::OneResistor:
        return "Img_f1";
    case Wiring::Series:
        return "Img_f2";
    case Wiring::Parallel:
        return "Img_p";
    }
    // Reached only by a value outside the enumeration; every listed wiring returns above.
    return "";
}

const char *holderName(KeyPicture key)
{
    return key == KeyPicture::Open ? "Img_k0" : "Img_k1";
}

} // namespace bench
