#include "artwork.h"
#include "drawings.h"

QImage drawResistorR1()
{
    return placeholderPicture(217, 65, 0xff02a2ea, QColor("#B8E0B0"), "4 Ом");
}

QImage drawResistorR2()
{
    return placeholderPicture(217, 65, 0xff02a2ea, QColor("#E8E8F0"), "6 Ом");
}
