/*
 * Fills the title page from its table, passing the set for its two pictures.
 */
#include "readingpages.h"

#include "readingpagebuilder.h"
#include "titlepagelayout.h"

namespace ui {

void buildTitlePage(platform::PageBox *page, const assets::PictureSet &pictures)
{
    createReadingControls(page, titlePageControls, &pictures);
}

} // namespace ui
