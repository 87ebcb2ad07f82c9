#include "readingpages.h"

namespace ui {

void buildQuestionsPage(platform::PageBox *) {}

} // namespace ui
