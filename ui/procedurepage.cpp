/*
 * Fills the procedure page from its constant table, passing the picture set its formula rows need.
 */
#include "readingpages.h"

#include "procedurepagelayout.h"
#include "readingpagebuilder.h"

namespace ui {

void buildProcedurePage(platform::PageBox *page, const assets::PictureSet &pictures)
{
    createReadingControls(page, procedurePageControls, &pictures);
}

} // namespace ui
