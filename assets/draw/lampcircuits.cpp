#include "artwork.h"
#include "drawings.h"

QImage drawLampCircuits()
{
    return placeholderPicture(488, 200, std::nullopt, QColor("#FCFCFC"), "lamps");
}
