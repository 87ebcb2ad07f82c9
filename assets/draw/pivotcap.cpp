#include "artwork.h"
#include "drawings.h"

QImage drawPivotCap()
{
    return placeholderPicture(78, 52, 0xffed1c24, QColor("#DDD9C3"), "cap");
}
