#include "artwork.h"
#include "drawings.h"

QImage drawRheostat()
{
    return placeholderPicture(191, 67, 0xff22b24e, QColor("#B08040"), "rheostat");
}
