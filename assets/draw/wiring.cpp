#include "artwork.h"
#include "drawings.h"

QImage drawWiringOneResistor()
{
    return placeholderPicture(954, 458, 0xff22b14c, QColor("#FE0202"), "one-resistor wiring");
}

QImage drawWiringSeries()
{
    return placeholderPicture(954, 458, 0xff22b14c, QColor("#FE0202"), "series wiring");
}

QImage drawWiringParallel()
{
    return placeholderPicture(954, 458, 0xff22b14c, QColor("#FE0202"), "parallel wiring");
}
