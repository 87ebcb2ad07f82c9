#pragma once

#include "support/mainwindowfixture.h"

#include "pagebox.h"

#include <QImage>

// The real main window, unpaced and off screen, opened on a reading page by a click on its button.
class ReadingWindow : public MainWindowFixture
{
protected:
    // Clicks the page button of that name ("Btn_tit", "Btn_teor", "Btn_vopr") and returns the page.
    platform::PageBox *open(const char *button);
    template <typename Control>
    Control *find(platform::PageBox *page, const char *name) const
    {
        return page->findChild<Control *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
};
