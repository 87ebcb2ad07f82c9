#pragma once

#include "picturefiles.h"
#include "gifwriter.h"

#include <QImage>

#include <vector>

struct CatalogueEntry
{
    assets::PictureId id;
    QImage (*draw)();
    std::vector<QRgb> exactColors; // colours other pictures and tests rely on to the bit
};

const std::vector<CatalogueEntry> &catalogue();
