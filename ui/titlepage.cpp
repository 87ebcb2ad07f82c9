#include "readingpages.h"

namespace ui {

void buildTitlePage(platform::PageBox *, const assets::PictureSet &) {}

} // namespace ui
