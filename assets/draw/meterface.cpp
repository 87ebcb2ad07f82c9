#include "artwork.h"
#include "drawings.h"

QImage drawAmmeterFace()
{
    return placeholderPicture(200, 133, std::nullopt, QColor("#F2EED2"), "A");
}

QImage drawVoltmeterFace()
{
    return placeholderPicture(200, 133, std::nullopt, QColor("#F2EED2"), "V");
}
