#include "taskpage.h"

#include "platform/pagebox.h"

namespace ui {

TaskPage::TaskPage(platform::PageBox *page, const assets::PictureSet &, platform::MessagePump &) : QObject(page) {}

void TaskPage::PrepareNeedles() {}

void TaskPage::ResetBench() {}

} // namespace ui
