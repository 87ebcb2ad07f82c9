#include "artwork.h"
#include "drawings.h"

QImage drawBattery()
{
    return placeholderPicture(149, 151, 0xffee1e26, QColor("#D9D43F"), "БАТАРЕЯ");
}
