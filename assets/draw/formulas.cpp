#include "artwork.h"
#include "drawings.h"

QImage drawSeriesFormulas()
{
    return placeholderPicture(714, 42, std::nullopt, QColor("#FEFEFE"), "series formulas");
}

QImage drawParallelFormulas()
{
    return placeholderPicture(703, 63, std::nullopt, QColor("#FCFCFC"), "parallel formulas");
}
