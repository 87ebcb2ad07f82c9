/*
 * Fills the questions page from its table; no row there names a picture, hence the null set.
 */
#include "readingpages.h"

#include "questionspagelayout.h"
#include "readingpagebuilder.h"

namespace ui {

void buildQuestionsPage(platform::PageBox *page)
{
    createReadingControls(page, questionsPageControls, nullptr);
}

} // namespace ui
