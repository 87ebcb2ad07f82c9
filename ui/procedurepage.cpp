#include "readingpages.h"

namespace ui {

void buildProcedurePage(platform::PageBox *, const assets::PictureSet &) {}

} // namespace ui
