#include "artwork.h"
#include "drawings.h"

QImage drawMeterBase()
{
    return placeholderPicture(200, 67, std::nullopt, QColor("#3B4753"), "base");
}
