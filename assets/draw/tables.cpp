#include "artwork.h"
#include "drawings.h"

QImage drawTables()
{
    return placeholderPicture(771, 200, std::nullopt, QColor("#F4F4F4"), "tables");
}
