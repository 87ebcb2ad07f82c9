#pragma once

#include "readingpagelayout.h"

#include <span>

namespace assets {
class PictureSet;
}
namespace platform {
class PageBox;
}

namespace ui {

// Creates a reading page's controls on `page` in the order of their rows. A page without pictures
// passes no picture set.
void createReadingControls(platform::PageBox *page, std::span<const ReadingControlDescription> controls,
                           const assets::PictureSet *pictures);

} // namespace ui
