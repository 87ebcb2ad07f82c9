#pragma once

namespace assets {
class PictureSet;
}
namespace platform {
class PageBox;
}

namespace ui {

// The pages that only show text and pictures, each filled from its own description.
void buildTitlePage(platform::PageBox *page, const assets::PictureSet &pictures);
void buildProcedurePage(platform::PageBox *page, const assets::PictureSet &pictures);
void buildQuestionsPage(platform::PageBox *page);

} // namespace ui
