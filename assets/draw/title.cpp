#include "artwork.h"
#include "drawings.h"

QImage drawTitle()
{
    return placeholderPicture(615, 84, 0xffee1e26, QColor("#0A3E96"), "title");
}
