#include "artwork.h"
#include "drawings.h"

QImage drawKeyOpen()
{
    return placeholderPicture(182, 116, 0xff22b24e, QColor("#C89B5A"), "open");
}

QImage drawKeyClosed()
{
    return placeholderPicture(182, 116, 0xff22b24e, QColor("#C89B5A"), "closed");
}
